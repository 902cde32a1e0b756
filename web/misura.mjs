// The page's numbers for bench/README.md (not a test): page load to ready, the start of each
// program (from the click to its first wait for the student), the redraw of a tree of 10^3 values
// (the drawing module's work and the page's, up to the frame painted), the drawing of main with
// 10^5 values and the width of trees of 300 and 10^4, and the size of the built files, each and
// gzipped. Run after the web build:
//
//   node web/misura.mjs [--pagina build/web] [--chromium /usr/bin/chromium] [--volte 5]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const argomenti = process.argv.slice(2);
const opzione = (nome, predefinito) => {
  const i = argomenti.indexOf('--' + nome);
  return i >= 0 ? argomenti[i + 1] : predefinito;
};
const cartella = path.resolve(opzione('pagina', 'build/web'));
const volte = Number(opzione('volte', '5'));
const url = pathToFileURL(path.join(cartella, 'index.html')).href;

const profilo = fs.mkdtempSync(path.join(os.tmpdir(), 'strutture-misura-'));
process.on('exit', () => fs.rmSync(profilo, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }));
const args = ['--headless=new', '--disable-gpu', '--no-first-run'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: opzione('chromium', '/usr/bin/chromium'), headless: true, args, userDataDir: profilo,
});

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const ms = (x) => x.toFixed(1) + ' ms';

async function nuova() {
  const pagina = await browser.newPage();
  await pagina.setViewport({ width: 1280, height: 820 });
  await pagina.goto(url);
  await pagina.waitForFunction(() => window.strutture && window.strutture.misure.pronto !== null, { timeout: 60000 });
  return pagina;
}

// Page load to ready: from the start of navigation until the default program and its drawing
// module are loaded and the empty structure is drawn.
const pronto = [];
for (let i = 0; i < volte; i++) {
  const p = await nuova();
  pronto.push(await p.evaluate(() => window.strutture.misure.pronto));
  await p.close();
}
console.log('pagina pronta: ' + ms(mediana(pronto)) + ' (mediana di ' + volte + ')');

// The start of each program: from the click on "Avvia nel terminale" to its first wait (its
// first prompt, or the pause for elenco), the first time (its script loaded then) and again.
for (const nome of ['filvara', 'main', 'magazzino', 'elenco']) {
  const primo = [];
  const dopo = [];
  for (let i = 0; i < volte; i++) {
    const p = await nuova();
    await p.select('#programma', nome);
    for (const elenco of [primo, dopo]) {
      await p.evaluate(() => { window.strutture.misure.avvio = {}; });
      await p.click('#avvia');
      await p.waitForFunction((n) => window.strutture.misure.avvio[n] !== undefined, { timeout: 60000 }, nome);
      elenco.push(await p.evaluate((n) => window.strutture.misure.avvio[n], nome));
    }
    await p.close();
  }
  console.log('avvio di ' + nome + ': ' + ms(mediana(primo)) + ' la prima volta, ' + ms(mediana(dopo)) + ' le successive');
}

// Redraw: main and magazzino "as from a file" with n values, then the drawing made again and
// painted. Random distinct values (seeded), and a rising chain for main.
function casuali(n, seme, massimo) {
  let x = seme;
  const visti = new Set();
  while (visti.size < n) {
    x = (x * 1103515245 + 12345) % 2147483648;
    visti.add(1 + (x % massimo));
  }
  return [...visti];
}
const prove = [
  ['main', 300, casuali(300, 1, 1000000).join('\n') + '\n-1\n7\n'],
  ['main', 1000, casuali(1000, 1, 1000000).join('\n') + '\n-1\n7\n'],
  ['main', 1000, Array.from({ length: 1000 }, (_, i) => i + 1).join('\n') + '\n-1\n1000\n', 'catena crescente'],
  ['magazzino', 1000, casuali(1000, 2, 32767).map((c) => c + ' 3').join('\n') + '\n0\n7\n'],
];
for (const [nome, n, testo, tipo] of prove) {
  const p = await nuova();
  await p.select('#programma', nome);
  await p.$eval('#testo-file', (t, v) => { t.value = v; t.dispatchEvent(new Event('input')); }, testo);
  await p.click('#avvia-file');
  await p.waitForFunction(() => {
    const e = window.strutture.esito();
    return e && e.finito && window.strutture.disegnoPronto();
  }, { timeout: 60000 });
  const tempi = [];
  const modulo = [];
  for (let i = 0; i < volte; i++) {
    tempi.push(await p.evaluate(async () => {
      const t = performance.now();
      await window.strutture.ridisegna();
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return performance.now() - t;
    }));
    modulo.push(await p.evaluate(() => window.strutture.misure.disegno.ms));
  }
  const nodi = await p.$$eval('#tela g.nodo', (g) => g.length);
  console.log('ridisegno di ' + nome + ', ' + n + ' valori (' + (tipo || 'casuali') + ', ' + nodi + ' nodi disegnati): ' +
    ms(mediana(tempi)) + ' fino al disegno dipinto, ' + ms(mediana(modulo)) + ' di modulo e costruzione del disegno');
  await p.close();
}

// Large trees: main "as from a file" with 10^5 random values and a search, the drawing made again
// from the request to the drawing module to the frame painted; and the width a tree of 300 and
// of 10^4 random values is drawn at, at scale 1. Its own generator, exact in 32 bits.
async function alberiGrandi() {
  const valori = (n, seme) => {
    let x = seme;
    const visti = new Set();
    while (visti.size < n) {
      x = (Math.imul(x, 1103515245) + 12345) & 0x7fffffff;
      visti.add(1 + ((x >>> 8) % 1000000));
    }
    return [...visti];
  };
  for (const n of [300, 10000, 100000]) {
    const v = valori(n, 5);
    const p = await nuova();
    await p.select('#programma', 'main');
    await p.$eval('#testo-file', (t, testo) => { t.value = testo; t.dispatchEvent(new Event('input')); },
      v.join('\n') + '\n-1\n' + v[n - 1] + '\n');
    await p.click('#avvia-file');
    await p.waitForFunction(() => {
      const e = window.strutture.esito();
      return e && e.finito && window.strutture.disegnoPronto();
    }, { timeout: 300000 });
    const tempi = [];
    for (let i = 0; i < volte; i++) {
      tempi.push(await p.evaluate(async () => {
        const t = performance.now();
        await window.strutture.ridisegna();
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        return performance.now() - t;
      }));
    }
    const { larga, nodi } = await p.evaluate(() => ({
      larga: Number(document.querySelector('#tela svg').dataset.larghezza),
      nodi: document.querySelectorAll('#tela g.nodo').length,
    }));
    console.log('main, ' + n + ' valori casuali e una ricerca: ' + nodi + ' nodi disegnati, larghi ' + Math.round(larga) +
      ' px; disegno ' + ms(mediana(tempi)) + ' dalla richiesta al modulo al disegno dipinto');
    await p.close();
  }
}
await alberiGrandi();
await browser.close();

// The built files.
const file = ['index.html', 'pagina.js', 'disegni.js', 'stile.css', 'esempi.js',
  // filvara_memoria.js is for a test only, not part of the page.
  ...fs.readdirSync(path.join(cartella, 'bin'))
    .filter((f) => f.endsWith('.js') && !f.endsWith('_memoria.js'))
    .sort()
    .map((f) => 'bin/' + f)];
let totale = 0;
let totaleGz = 0;
for (const f of file) {
  const dati = fs.readFileSync(path.join(cartella, f));
  const gz = zlib.gzipSync(dati, { level: 9 }).length;
  totale += dati.length;
  totaleGz += gz;
  console.log(f.padEnd(24) + String(dati.length).padStart(9) + ' B' + String(gz).padStart(9) + ' B gzip');
}
console.log('totale'.padEnd(24) + String(totale).padStart(9) + ' B' + String(totaleGz).padStart(9) + ' B gzip');
