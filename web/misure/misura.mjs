// The page's numbers for bench/README.md (not a test): page load to ready, the start of each
// program (from the click to its first wait for the student), the redraw of a tree of 10^3 values
// (the drawing module's work and the page's, up to the frame that paints the drawing, and up to
// the step view shown after it), the drawing of main with 10^5 values and the width of trees of
// 300 and 10^4, how long the page's own thread is held while a long run goes on in its worker,
// when the run's drawing is painted, how soon "Interrompi" is seen, a long run "as from a file"
// against the same program run natively, every step within reach (the step view ready after a long
// run, a phase or a step reached, the longest pause while stepping), and the size of the built
// files, each and gzipped. Run after the web build (and the release build, for bench_genera,
// bench_esegui and the native main):
//
//   node web/misure/misura.mjs [--pagina build/web] [--release build/release] [--volte 5]
//                       [--navigatore chromium|firefox] [--eseguibile <path>] [--solo portata|consegne]
//                       [--file <steps file>]
//
// `--solo portata` measures the reach of the steps only; `--solo consegne` the opening of a hand-in's
// steps file of millions of steps and the moves in it only: a synthetic one, or with --file one
// that verifica wrote.
import { execFileSync } from 'node:child_process';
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

const navigatore = opzione('navigatore', 'chromium');
const release = path.resolve(opzione('release', 'build/release'));
const solo = opzione('solo', '');

const temporanea = fs.mkdtempSync(path.join(os.tmpdir(), 'strutture-misura-'));
const profilo = path.join(temporanea, 'profilo');
process.on('exit', () => fs.rmSync(temporanea, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }));
let browser;
if (navigatore === 'firefox') {
  browser = await puppeteer.launch({
    browser: 'firefox', executablePath: opzione('eseguibile', '/usr/bin/firefox-esr'), headless: true, userDataDir: profilo,
  });
} else {
  const args = ['--headless=new', '--disable-gpu', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: opzione('eseguibile', opzione('chromium', '/usr/bin/chromium')), headless: true, args, userDataDir: profilo,
  });
}
console.log('navigatore: ' + (await browser.version()));

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const ms = (x) => x.toFixed(1) + ' ms';

async function nuova() {
  const pagina = await browser.newPage();
  await pagina.setViewport({ width: 1280, height: 820 });
  await pagina.goto(url);
  await pagina.waitForFunction(() => window.strutture && window.strutture.misure.pronto !== null, { timeout: 60000 });
  return pagina;
}

if (solo === '') {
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

// The drawing made again on the page `p`: the time from the request (window.strutture.ridisegna)
// to the frame that paints the new drawing (the first change of #tela, then two frames, so that
// the one painting it has been painted), and to the end of the whole redraw, which after the
// drawing waits for the step view of the same input (mostraPassi) and shows it.
function ridisegnaMisurato(p) {
  return p.evaluate(async () => {
    const tela = document.getElementById('tela');
    const dueFrame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const t = performance.now();
    const dipinto = new Promise((fatto) => {
      const o = new MutationObserver(() => {
        o.disconnect();
        dueFrame().then(() => fatto(performance.now()));
      });
      o.observe(tela, { childList: true, subtree: true });
    });
    await window.strutture.ridisegna();
    await dueFrame();
    const tutto = performance.now();
    return { disegno: (await dipinto) - t, passi: tutto - t };
  });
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
// A page with `nome` run "as from a file" on `testo`, once it has ended and its drawing is ready.
async function daTesto(nome, testo, attesa) {
  const p = await nuova();
  await p.select('#programma', nome);
  await p.$eval('#testo-file', (t, v) => { t.value = v; t.dispatchEvent(new Event('input')); }, testo);
  await p.click('#avvia-file');
  await p.waitForFunction(() => {
    const e = window.strutture.esito();
    return e && e.finito && window.strutture.disegnoPronto();
  }, { timeout: attesa });
  return p;
}

const prove = [
  ['main', 300, casuali(300, 1, 1000000).join('\n') + '\n-1\n7\n'],
  ['main', 1000, casuali(1000, 1, 1000000).join('\n') + '\n-1\n7\n'],
  ['main', 1000, Array.from({ length: 1000 }, (_, i) => i + 1).join('\n') + '\n-1\n1000\n', 'catena crescente'],
  ['magazzino', 1000, casuali(1000, 2, 32767).map((c) => c + ' 3').join('\n') + '\n0\n7\n'],
];
for (const [nome, n, testo, tipo] of prove) {
  const p = await daTesto(nome, testo, 60000);
  const tempi = [];
  const conPassi = [];
  const modulo = [];
  for (let i = 0; i < volte; i++) {
    const t = await ridisegnaMisurato(p);
    tempi.push(t.disegno);
    conPassi.push(t.passi);
    modulo.push(await p.evaluate(() => window.strutture.misure.disegno.ms));
  }
  const nodi = await p.$$eval('#tela g.nodo', (g) => g.length);
  console.log('ridisegno di ' + nome + ', ' + n + ' valori (' + (tipo || 'casuali') + ', ' + nodi + ' nodi disegnati): ' +
    ms(mediana(tempi)) + ' fino al disegno dipinto, ' + ms(mediana(modulo)) + ' di modulo e costruzione del disegno, ' +
    ms(mediana(conPassi)) + ' fino ai passi mostrati');
  await p.close();
}

// Large trees: main "as from a file" with 10^5 random values and a search, the drawing made again
// from the request to the drawing module to the frame painted (and to the steps shown); and the width a tree of 300 and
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
    const p = await daTesto('main', v.join('\n') + '\n-1\n' + v[n - 1] + '\n', 300000);
    const tempi = [];
    const conPassi = [];
    for (let i = 0; i < volte; i++) {
      const t = await ridisegnaMisurato(p);
      tempi.push(t.disegno);
      conPassi.push(t.passi);
    }
    const { larga, nodi } = await p.evaluate(() => ({
      larga: Number(document.querySelector('#tela svg').dataset.larghezza),
      nodi: document.querySelectorAll('#tela g.nodo').length,
    }));
    console.log('main, ' + n + ' valori casuali e una ricerca: ' + nodi + ' nodi disegnati, larghi ' + Math.round(larga) +
      ' px; disegno ' + ms(mediana(tempi)) + ' dalla richiesta al modulo al disegno dipinto, ' + ms(mediana(conPassi)) +
      ' fino ai passi mostrati');
    await p.close();
  }
}
await alberiGrandi();
}
// Long runs. The inputs are bench_genera's (seed 1), as bench/bench.sh makes them: filvara with
// 10^6 values, main with 10^5 (not made for the hand-in's steps file alone, which needs none).
const genera = path.join(release, 'bin', 'bench_genera');
const ingressi = {};
if (solo !== 'consegne') for (const [nome, tipo, n] of [['filvara', 'filvara', 1000000], ['main', 'main-casuale', 100000]]) {
  ingressi[nome] = path.join(temporanea, nome + '.in');
  execFileSync(genera, [tipo, String(n), '1', ingressi[nome]], { stdio: ['ignore', 'ignore', 'inherit'] });
}

// A page with `nome` chosen and its input file given to "as from a file", with a timer every 20 ms
// (the longest gap between two of its ticks is how long the page's thread was held), the time of
// the last click on a button, the time of the frame that first shows a status line starting
// with one of `fini`, and the time of the frame that paints the run's drawing (the first change
// of #tela after the click: before it the drawing is the empty structure's, with no run).
async function conIngresso(nome) {
  const p = await nuova();
  await p.select('#programma', nome);
  const scelta = await p.$('#file-ingresso');
  await scelta.uploadFile(ingressi[nome]);
  await p.waitForFunction(() => document.getElementById('nota-ingresso').textContent.startsWith('In uso il file'), { timeout: 60000 });
  await p.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: 60000 });
  return p;
}
async function cronometra(p, fini) {
  await p.evaluate((fini) => {
    const m = { lacuna: 0, clic: null, stato: null, disegno: null };
    window.cronometro = m;
    let prima = performance.now();
    m.timer = setInterval(() => {
      const ora = performance.now();
      if (m.clic !== null && m.stato === null) m.lacuna = Math.max(m.lacuna, ora - prima);
      prima = ora;
    }, 20);
    for (const id of ['avvia-file', 'ferma']) {
      document.getElementById(id).addEventListener('click', () => { m.clic = performance.now(); prima = m.clic; }, true);
    }
    new MutationObserver(() => {
      const testo = document.getElementById('stato').textContent;
      if (m.clic !== null && m.stato === null && fini.some((f) => testo.startsWith(f))) {
        requestAnimationFrame(() => { m.stato = performance.now(); });
      }
    }).observe(document.getElementById('stato'), { childList: true, characterData: true, subtree: true });
    const tela = new MutationObserver(() => {
      if (m.clic === null) return;
      tela.disconnect();
      requestAnimationFrame(() => requestAnimationFrame(() => { m.disegno = performance.now(); }));
    });
    tela.observe(document.getElementById('tela'), { childList: true, subtree: true });
  }, fini);
}
async function risultato(p) {
  await p.waitForFunction(() => window.cronometro.stato !== null, { timeout: 120000, polling: 50 });
  return p.evaluate(() => {
    const m = window.cronometro;
    clearInterval(m.timer);
    return { lacuna: m.lacuna, ms: m.stato - m.clic, disegno: m.disegno === null ? null : m.disegno - m.clic };
  });
}
// The run's drawing painted, from the click, once it has been (a run interrupted may have none).
async function disegnoDellaCorsa(p) {
  await p.waitForFunction(() => window.cronometro.disegno !== null, { timeout: 120000, polling: 50 });
  return p.evaluate(() => window.cronometro.disegno - window.cronometro.clic);
}
const attesa = (ms) => new Promise((r) => setTimeout(r, ms));

// A timer every 20 ms in the page, as window[nome]: `lacuna`, the longest gap between two of its
// ticks (how long the page's thread was held), and `timer`, to stop it.
async function contaPause(p, nome) {
  await p.evaluate((n) => {
    const m = { lacuna: 0 };
    window[n] = m;
    let prima = performance.now();
    m.timer = setInterval(() => {
      const ora = performance.now();
      m.lacuna = Math.max(m.lacuna, ora - prima);
      prima = ora;
    }, 20);
  }, nome);
}

// Every step within reach, for main with 10^5 values, filvara with 10^6 and elenco with 10^4
// characters: from the run's end (seen in the page) to the step view shown with its last phase, the
// release; then each phase and some steps far apart reached (from the link's click, or the "Vai al
// passo" field's submit, to the step shown), and 30 presses of "Avanti" and "Indietro"; with the
// longest gap of a 20 ms timer in the page meanwhile.
async function portata() {
  const parole = ['casa', 'mare', 'volpe', 'gatto', 'bosco', 'pane', 'luna', 'strada', 'vento'];
  let testo = '';
  for (let i = 0; testo.replace(/ /g, '').length < 10000; i++) testo += parole[(i * 7) % parole.length] + (i % 11 === 10 ? '\n' : ' ');
  const tenuti = testo.replace(/ /g, '').length;
  for (const [nome, quanti] of [['main', '10^5 valori'], ['elenco', tenuti + ' caratteri'], ['filvara', '10^6 valori']]) {
    try {
      await portataDi(nome, quanti, testo);
    } catch (e) {
      console.log('passi di ' + nome + ' con ' + quanti + ': non misurati, ' + e.message.split('\n')[0]);
    }
  }
}
async function portataDi(nome, quanti, testo) {
  {
    const pronti = [];
    const salti = [];
    const pause = [];
    let fasi = '';
    for (let i = 0; i < Math.min(volte, 3); i++) {
      let p;
      if (nome === 'elenco') {
        p = await nuova();
        await p.select('#programma', 'elenco');
        await p.$eval('#elenco-txt', (t, v) => { t.value = v; t.dispatchEvent(new Event('input')); }, testo);
      } else {
        p = await conIngresso(nome);
      }
      await contaPause(p, 'portata');
      await p.click('#avvia-file');
      pronti.push(await p.evaluate(() => new Promise((fatto) => {
        const mostrati = () => {
          const r = window.Passi.risposta();
          return r && r.fasi.some((f) => f.fase === 'rilascio') && window.Passi.pronto() && Pagina.ridisegno.pronto();
        };
        const guarda = () => {
          const e = window.strutture.esito();
          if (!e || !e.finito) return setTimeout(guarda, 2);
          const fine = performance.now();
          const attendi = () => (mostrati() ? fatto(performance.now() - fine) : setTimeout(attendi, 2));
          attendi();
        };
        guarda();
      })));
      await p.evaluate(() => { window.portata.lacuna = 0; });
      const r = await p.evaluate(async () => {
        const tempi = [];
        const giunto = (i) => new Promise((fatto) => {
          const t = performance.now();
          const attendi = () => (window.Passi.indice() === i && window.Passi.pronto() ? fatto(performance.now() - t) : setTimeout(attendi, 1));
          attendi();
        });
        // Each link taken as the page shows it then: the list is drawn again with each answer.
        for (let k = 0; k < document.querySelectorAll('#elenco-fasi a').length; k++) {
          const a = document.querySelectorAll('#elenco-fasi a')[k];
          const arrivo = giunto(Number(a.dataset.primo));
          a.click();
          tempi.push(await arrivo);
        }
        const totale = window.Passi.risposta().totale;
        for (const k of [0.13, 0.5, 0.77, 0.31, 0.99]) {
          const n = Math.floor(k * (totale - 1));
          document.getElementById('passo-scelto').value = String(n + 1);
          const arrivo = giunto(n);
          document.getElementById('passo-vai').requestSubmit();
          tempi.push(await arrivo);
        }
        for (const id of ['passo-avanti', 'passo-indietro']) {
          for (let j = 0; j < 30; j++) {
            const arrivo = giunto(Math.max(0, Math.min(totale - 1, window.Passi.indice() + (id === 'passo-avanti' ? 1 : -1))));
            document.getElementById(id).click();
            await arrivo;
            await new Promise((x) => requestAnimationFrame(() => setTimeout(x, 0)));
          }
        }
        const m = window.portata;
        clearInterval(m.timer);
        return { tempi, lacuna: m.lacuna, fasi: window.Passi.risposta().fasi.map((f) => f.fase + ' ' + f.passi).join(', ') + '; in tutto ' + totale };
      });
      salti.push(Math.max(...r.tempi));
      pause.push(r.lacuna);
      fasi = r.fasi;
      await p.close();
    }
    console.log('passi di ' + nome + ' con ' + quanti + ' (' + fasi + '): pronti ' + ms(mediana(pronti)) + ' dopo la fine della corsa (peggiore ' +
      ms(Math.max(...pronti)) + '); ogni fase e 5 passi lontani raggiunti in al più ' + ms(mediana(salti)) + ' (peggiore ' + ms(Math.max(...salti)) +
      '); pausa più lunga del timer di 20 ms scorrendo: ' + ms(mediana(pause)) + ' (peggiore ' + ms(Math.max(...pause)) + ')');
  }
}
if (solo === '' || solo === 'portata') await portata();
if (solo === '' || solo === 'consegne') await consegne();
if (solo !== '') {
  await browser.close();
  process.exit(0);
}

// A hand-in's steps file of millions of steps (synthetic, by the tests' writer: filvara's phases,
// one step in a thousand differing from the model's), opened with "Apri i passi di una consegna":
// from the file chosen to its view shown, checked whole, with the longest gap of a 20 ms timer in
// the page meanwhile; then five steps far apart through "Vai al passo", each from the submit to
// the step shown, read from its blocks.
// A synthetic file of filvara's phases, or with --file the steps file verifica wrote (for an input
// given with --passi): its program from its header.
async function fileDiPassi() {
  const dato = opzione('file', '');
  if (dato) {
    // The header's line, however long its input: read a MiB at a time up to its line end.
    const d = fs.openSync(dato, 'r');
    const pezzi = [];
    for (let da = 0, fine = -1; fine < 0; ) {
      const pezzo = Buffer.alloc(1 << 20);
      const letti = fs.readSync(d, pezzo, 0, pezzo.length, da);
      if (letti === 0) throw new Error(dato + ': non è un file di passi');
      fine = pezzo.subarray(0, letti).indexOf(10);
      pezzi.push(pezzo.subarray(0, fine < 0 ? letti : fine));
      da += letti;
    }
    fs.closeSync(d);
    const intestazione = JSON.parse(Buffer.concat(pezzi).toString('utf8'));
    const passi = intestazione.viste.reduce((n, v) => n + (v.totale || 0), 0);
    console.log('file di passi: ' + path.basename(dato) + ', ' + passi + ' passi, ' + (fs.statSync(dato).size / 1048576).toFixed(1) + ' MiB');
    return { file: dato, programma: intestazione.programma, passi };
  }
  const { componi, passo, scrivi } = await import('../prove/comune/passi_consegna.mjs');
  const quanti = 2000000;
  const FASI = ['acquisizione', 'visualizzazione di coda1', 'assegnazione', 'visualizzazione di coda2', 'rilascio'];
  const uno = (i) => {
    const fase = FASI[Math.floor((i * FASI.length) / quanti)];
    const p = passo({ fase, operazione: fase === 'rilascio' ? '~ccoda' : 'incoda', testo: fase + ': il passo ' + i, percorso: [i % 1000], valori: [i % 1000],
      allocazioni: i, rilasci: 0, allocazioni_del_passo: 1, rilasci_del_passo: 0 });
    return i % 1000 === 999 ? { ...p, modello: { ...p, allocazioni_del_passo: 3 }, differenza: { testo: 'la tua incoda alloca 1 nodo, quella del modello 3', guasto: true, campi: ['allocazioni_del_passo'] } } : p;
  };
  const t0 = performance.now();
  const { intestazione, blocchi } = componi({
    programma: 'filvara', consegna: 'misura', elementi: 1000, ingresso: { nome: 'filvara.in', byte: Buffer.from(Array.from({ length: 1000 }, (_, i) => i + 1).join(' ') + ' -1\n') },
    viste: [{ vista: 'classe', passi: { quanti, passo: uno } }, { vista: 'servizi', passi: { quanti, passo: uno } }],
  });
  const file = path.join(temporanea, 'misura.passi');
  scrivi(file, intestazione, blocchi);
  console.log('file di passi: ' + (2 * quanti) + ' passi in ' + blocchi.length + ' blocchi, ' + (fs.statSync(file).size / 1048576).toFixed(1) + ' MiB, scritto in ' + ((performance.now() - t0) / 1000).toFixed(1) + ' s');
  return { file, programma: 'filvara', passi: 2 * quanti };
}

async function consegne() {
  const { file, programma, passi } = await fileDiPassi();
  const aperti = [];
  const pause = [];
  const salti = [];
  for (let i = 0; i < Math.min(volte, 3); i++) {
    const p = await nuova();
    await p.select('#programma', programma);
    await p.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: 60000 });
    await contaPause(p, 'consegna');
    await p.evaluate(() => {
      document.getElementById('file-passi').addEventListener('change', () => { window.consegna.scelto = performance.now(); });
    });
    await (await p.$('#file-passi')).uploadFile(file);
    const r = await p.evaluate(() => new Promise((fatto) => {
      const attendi = () => {
        const v = window.Passi.risposta();
        if (v && v.vista === 'classe' && window.Passi.pronto()) {
          clearInterval(window.consegna.timer);
          return fatto({ ms: performance.now() - window.consegna.scelto, lacuna: window.consegna.lacuna });
        }
        if (document.getElementById('nota-consegna').textContent.includes('non si apre')) return fatto({ errore: document.getElementById('nota-consegna').textContent });
        setTimeout(attendi, 5);
      };
      attendi();
    }));
    if (r.errore) throw new Error(r.errore);
    aperti.push(r.ms);
    pause.push(r.lacuna);
    salti.push(await p.evaluate(async () => {
      const totale = window.Passi.risposta().totale;
      let peggiore = 0;
      for (const k of [0.13, 0.5, 0.77, 0.31, 0.99]) {
        const n = Math.floor(k * (totale - 1));
        const t = performance.now();
        document.getElementById('passo-scelto').value = String(n + 1);
        document.getElementById('passo-vai').requestSubmit();
        await new Promise((fatto) => {
          const attendi = () => (window.Passi.indice() === n && window.Passi.pronto() ? fatto() : setTimeout(attendi, 1));
          attendi();
        });
        peggiore = Math.max(peggiore, performance.now() - t);
      }
      return peggiore;
    }));
    await p.close();
  }
  console.log('passi di una consegna, ' + passi + ' passi: aperti (controllati tutti) in ' + ms(mediana(aperti)) + ' (peggiore ' + ms(Math.max(...aperti)) +
    '); pausa più lunga del timer di 20 ms intanto: ' + ms(mediana(pause)) + ' (peggiore ' + ms(Math.max(...pause)) + '); 5 passi lontani raggiunti in al più ' +
    ms(mediana(salti)) + ' (peggiore ' + ms(Math.max(...salti)) + ')');
}

// The run whole: from the click on "Avvia come da file" to the frame showing its end, and the
// longest gap of the page's timer meanwhile; main both with the worker kept ready (the page's
// way: a run after another, once the next worker is ready) and with one started by the click.
const corse = {};
for (const [nome, caldo] of [['filvara', true], ['main', true], ['main', false]]) {
  const tempi = [];
  const lacune = [];
  const disegni = [];
  for (let i = 0; i < volte; i++) {
    const p = await conIngresso(nome);
    if (!caldo) await p.evaluate(() => Lavoratori.riserva(false));
    await attesa(300);
    await cronometra(p, ['Programma terminato']);
    await p.click('#avvia-file');
    const r = await risultato(p);
    tempi.push(r.ms);
    lacune.push(r.lacuna);
    // After the status line: how long after it the run's drawing was painted (0 if before).
    disegni.push(Math.max(0, (await disegnoDellaCorsa(p)) - r.ms));
    await p.close();
  }
  corse[nome + caldo] = mediana(tempi);
  console.log(nome + ' come da file, ' + (nome === 'filvara' ? '10^6' : '10^5') + ' valori, lavoratore ' +
    (caldo ? 'pronto' : 'avviato dal clic') + ': ' + ms(mediana(tempi)) + ' (migliore ' + ms(Math.min(...tempi)) +
    ') dal clic alla riga di stato; ' +
    'pausa più lunga del timer di 20 ms nella pagina: ' + ms(mediana(lacune)) + ' (peggiore ' + ms(Math.max(...lacune)) + '); ' +
    'disegno della corsa dipinto ' + ms(mediana(disegni)) + ' dopo la riga di stato (peggiore ' + ms(Math.max(...disegni)) + ')');
}
const nativo = [];
for (let i = 0; i < volte; i++) {
  const riga = execFileSync(path.join(release, 'bin', 'bench_esegui'), [ingressi.main, path.join(release, 'bin', 'main')]).toString();
  nativo.push(Number(riga.split(' ')[0]) / 1000);
}
// The native run's fastest, as bench/bench.sh counts it: on a shared machine the others are noise.
const migliore = Math.min(...nativo);
console.log('main nativo (bench_esegui), stesso ingresso: ' + ms(migliore) + ' il più veloce, ' + ms(mediana(nativo)) +
  ' la mediana; la pagina (mediana) ne impiega ' + (corse.maintrue / migliore).toFixed(1) + ' volte con il lavoratore pronto, ' +
  (corse.mainfalse / migliore).toFixed(1) + ' volte senza');

// "Interrompi" as soon as filvara's output of 10^6 values is seen coming (the whole run takes
// under a second): from the click, made in the page, to the frame that shows the status line
// saying so.
const fermate = [];
for (let i = 0; i < volte; i++) {
  const p = await conIngresso('filvara');
  await cronometra(p, ['Programma interrotto']);
  await p.click('#avvia-file');
  await p.waitForFunction(() => {
    const inCorso = document.getElementById('stato').textContent.startsWith('In esecuzione') &&
      window.strutture.esito().uscita.length > 0;
    if (inCorso) document.getElementById('ferma').click();
    return inCorso;
  }, { timeout: 60000, polling: 5 });
  fermate.push((await risultato(p)).ms);
  await p.close();
}
console.log('Interrompi a metà di filvara con 10^6 valori: ' + ms(mediana(fermate)) + ' dal clic alla riga di stato (peggiore ' +
  ms(Math.max(...fermate)) + ')');
await browser.close();

// The built files: the page, what it loads as index.html names it (its style and scripts), and the
// programs and modules in bin/ that it loads when a program is chosen.
const caricati = [...fs.readFileSync(path.join(cartella, 'index.html'), 'utf8')
  .matchAll(/<(?:script src|link rel="stylesheet" href)="([^"]+)"/g)].map((m) => m[1]);
const file = ['index.html', ...caricati,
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
