// The group `cambio`: one run of one program: another program chosen during a run, the input each
// program keeps, "Nuova prova".
import fs from 'node:fs';
import path from 'node:path';
import { opzioni } from '../comune/ambiente.mjs';
import { ATTESA_MS, apri, scegli, svuotaCasella, caricaFile, esito, attendiRiga } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';
import { righeScritte } from '../comune/disegni.mjs';

// What the page shows that a change of program or "Nuova prova" touches.
const vista = (pagina) => pagina.evaluate(() => ({
  schermo: document.getElementById('schermo').textContent,
  stato: document.getElementById('stato').textContent,
  titolo: document.getElementById('titolo-disegno').textContent,
  nodi: document.querySelectorAll('#tela svg g.nodo').length,
  file: [...document.querySelectorAll('#tela ol.fila')].map((f) => f.dataset.nome + ':' + f.children.length),
  riga: document.getElementById('riga').disabled,
  fuoco: document.activeElement ? document.activeElement.id : null,
  casella: document.getElementById('testo-file').value,
  nota: document.getElementById('nota-ingresso').textContent,
}));
const pronto = (pagina) => pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
const esempio = (nome) => fs.readFileSync(path.join(opzioni.sorgenti, 'esempi', nome + '.in'), 'utf8');

// ---- Another program chosen during a run ------------------------------------------------------

async function altroProgrammaDuranteUnaCorsa(pagina, difetti) {
  await mainConDueNodi(pagina, difetti);
  await pagina.focus('#programma');
  await scegli(pagina, 'filvara');
  await pronto(pagina);
  const v = await vista(pagina);
  const e = await pagina.evaluate(() => window.strutture.esito());
  difetti.push(...controllaIlCambio(v, e));
  await rigaDopoLaScelta(pagina, e.uscita, difetti);
  if (!v.riga) difetti.push('dopo la scelta la riga da inviare è ancora attiva');
}

// main run in the panel, with two values typed and drawn.
async function mainConDueNodi(pagina, difetti) {
  await scegli(pagina, 'main');
  await pagina.click('#avvia');
  await attendiRiga(pagina);
  await pagina.keyboard.type('50 30');
  await pagina.keyboard.press('Enter');
  await attendiRiga(pagina);
  await pronto(pagina);
  if ((await vista(pagina)).nodi !== 2) difetti.push('prima della scelta il disegno non ha i due nodi digitati');
}

// filvara chosen during main's run: main's run ended and said so, the panel empty, the title and
// the drawing filvara's, the focus left on the list.
function controllaIlCambio(v, e) {
  const difetti = [];
  if (!e.finito) difetti.push('l\'esecuzione di main continua');
  if (!/main/.test(v.stato) || !/interrotta/.test(v.stato) || !/filvara/.test(v.stato)) difetti.push('la riga di stato dice ' + JSON.stringify(v.stato));
  if (!v.titolo.includes('ccoda')) difetti.push('il titolo del disegno è ' + JSON.stringify(v.titolo));
  if (v.nodi !== 0 || v.file.join(',') !== 'coda1:0') difetti.push('il disegno non è la coda vuota di filvara: ' + v.nodi + ' nodi, file ' + v.file);
  if (v.schermo !== '') difetti.push('il riquadro mostra ancora ' + JSON.stringify(v.schermo.slice(-80)));
  if (v.fuoco !== 'programma') difetti.push('il fuoco è su ' + v.fuoco + ', atteso #programma');
  return difetti;
}

// A line typed now, in the panel's line enabled again by hand, reaches no program: main's output
// stays `prima`, the panel and the drawing empty.
async function rigaDopoLaScelta(pagina, prima, difetti) {
  await pagina.$eval('#riga', (r) => { r.disabled = false; r.focus(); });
  await pagina.keyboard.type('20');
  await pagina.keyboard.press('Enter');
  await pronto(pagina);
  const dopo = await pagina.evaluate(() => window.strutture.esito());
  const w = await vista(pagina);
  if (dopo.uscita !== prima || w.schermo !== '' || w.nodi !== 0) difetti.push('la riga digitata dopo la scelta è arrivata a main');
}

// ---- The input each program keeps ---------------------------------------------------------------

async function ogniProgrammaTieneIlSuoIngresso(pagina, difetti) {
  const file = await dueIngressiLasciati(pagina, difetti);
  for (let giro = 0; giro < 2; giro++) {
    await tornaAFilvara(pagina, giro, difetti);
    await tornaAMain(pagina, giro, file, difetti);
  }
  await ricaricaEsempioDiMain(pagina, difetti);
}

// Each program starts with its sample; filvara's box then edited, a file chosen for main. Returns
// that file.
async function dueIngressiLasciati(pagina, difetti) {
  await scegli(pagina, 'filvara');
  if ((await vista(pagina)).casella !== esempio('filvara')) difetti.push('filvara non parte con il suo esempio');
  await svuotaCasella(pagina, '#testo-file');
  await pagina.keyboard.type('4 9 -1');
  await scegli(pagina, 'main');
  if ((await vista(pagina)).casella !== esempio('main')) difetti.push('main non parte con il suo esempio');
  const file = path.join(opzioni.sorgenti, 'tests', 'main', 'duplicati.in');
  await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
  return file;
}

// Back to filvara: its edited box, no file, and a run that reads the box.
async function tornaAFilvara(pagina, giro, difetti) {
  await scegli(pagina, 'filvara');
  const f = await vista(pagina);
  if (f.casella !== '4 9 -1' || f.nota !== '') difetti.push(giro + ': tornati a filvara, la casella ha ' + JSON.stringify(f.casella) + ', la nota ' + JSON.stringify(f.nota));
  await pagina.click('#avvia-file');
  const coda = righeScritte('filvara', (await esito(pagina)).uscita.toString('latin1')).coda1;
  if (String(coda) !== '4,9') difetti.push(giro + ': filvara ha letto [' + coda + '], atteso [4,9]');
}

// Back to main: its file still chosen and said so, and a run that reads it.
async function tornaAMain(pagina, giro, file, difetti) {
  await scegli(pagina, 'main');
  const m = await vista(pagina);
  if (!m.nota.includes('duplicati.in')) difetti.push(giro + ': tornati a main, la nota dice ' + JSON.stringify(m.nota));
  const scelti = await pagina.$eval('#file-ingresso', (f) => [...f.files].map((x) => x.name).join(','));
  if (scelti !== 'duplicati.in') difetti.push(giro + ': tornati a main, la scelta del file ha ' + JSON.stringify(scelti));
  await pagina.click('#avvia-file');
  const e = await esito(pagina);
  if (!e.uscita.equals(fs.readFileSync(file.replace(/\.in$/, '.out')))) difetti.push(giro + ': main non ha letto il file scelto');
}

// "Ricarica l'esempio" in main brings main's sample back, and only main's; a run then reads it.
async function ricaricaEsempioDiMain(pagina, difetti) {
  await pagina.click('#carica-esempio');
  for (const nome of ['filvara', 'main']) {
    await scegli(pagina, nome);
    const m = await vista(pagina);
    const atteso = nome === 'main' ? esempio('main') : '4 9 -1';
    if (m.casella !== atteso) difetti.push('dopo "Ricarica l\'esempio" di main, ' + nome + ' ha ' + JSON.stringify(m.casella));
    if (nome === 'main' && m.nota !== '') difetti.push('dopo "Ricarica l\'esempio" la nota dice ' + JSON.stringify(m.nota));
  }
  await pagina.click('#avvia-file');
  const e = await esito(pagina);
  const atteso = fs.readFileSync(path.join(opzioni.sorgenti, 'tests', 'main', 'esempio.out'));
  if (!e.uscita.equals(atteso)) difetti.push('dopo "Ricarica l\'esempio" main non ha letto il suo esempio');
}

// ---- "Nuova prova" ---------------------------------------------------------------------------------

async function nuovaProvaDopoEDurante(pagina, difetti) {
  await nuovaProvaDopoUnaCorsa(pagina, difetti);
  await nuovaProvaDuranteUnaCorsa(pagina, difetti);
}

// After main's run as from a file: the panel and the drawing emptied, the status line says so.
async function nuovaProvaDopoUnaCorsa(pagina, difetti) {
  await scegli(pagina, 'main');
  await pagina.click('#avvia-file');
  await esito(pagina);
  if ((await vista(pagina)).nodi === 0) difetti.push('main come da file non ha disegnato nulla');
  await pagina.click('#nuova-prova');
  await pronto(pagina);
  const v = await vista(pagina);
  if (v.schermo !== '' || v.nodi !== 0) difetti.push('dopo l\'esecuzione "Nuova prova" lascia ' + JSON.stringify(v.schermo.slice(-60)) + ' e ' + v.nodi + ' nodi');
  if (!v.stato.includes('vuoti')) difetti.push('dopo l\'esecuzione la riga di stato dice ' + JSON.stringify(v.stato));
}

// During a run in the panel, a value typed: the run ended and said so, the panel, the drawing and
// the line emptied or off, the focus kept on the button; the audit.
async function nuovaProvaDuranteUnaCorsa(pagina, difetti) {
  await pagina.click('#avvia');
  await attendiRiga(pagina);
  await pagina.keyboard.type('7');
  await pagina.keyboard.press('Enter');
  await attendiRiga(pagina);
  await pagina.click('#nuova-prova');
  await pronto(pagina);
  const v = await vista(pagina);
  const e = await pagina.evaluate(() => window.strutture.esito());
  if (!e.finito) difetti.push('durante l\'esecuzione "Nuova prova" non la termina');
  if (!/main/.test(v.stato) || !/interrotta/.test(v.stato)) difetti.push('durante l\'esecuzione la riga di stato dice ' + JSON.stringify(v.stato));
  if (v.schermo !== '' || v.nodi !== 0 || !v.riga) difetti.push('durante l\'esecuzione "Nuova prova" lascia il riquadro, il disegno o la riga');
  if (v.fuoco !== 'nuova-prova') difetti.push('il fuoco è su ' + v.fuoco + ', atteso #nuova-prova');
  for (const x of await violazioni(pagina)) difetti.push('dopo "Nuova prova": ' + x);
}

// ---- The group ------------------------------------------------------------------------------------

// One run, one program: choosing another program during a run ends it (the status line says so,
// the panel is emptied, the line typed after goes nowhere) and the title and the drawing are the
// new program's; each program keeps the input left in its box or chosen as a file, and only
// "Ricarica l'esempio" brings its sample back; "Nuova prova" empties the panel and the drawing,
// ending a run going on.
export default async function gruppoCambio(url) {
  const prove = [
    ['un altro programma durante un\'esecuzione', altroProgrammaDuranteUnaCorsa],
    ['ogni programma tiene il suo ingresso', ogniProgrammaTieneIlSuoIngresso],
    ['"Nuova prova" dopo un\'esecuzione e durante', nuovaProvaDopoEDurante],
  ];
  for (const [descrizione, corsa] of prove) {
    const pagina = await apri(url);
    try {
      const difetti = [];
      await corsa(pagina, difetti).catch((e) => difetti.push('interrotta: ' + e.message));
      verifica('una prova alla volta: ' + descrizione, difetti);
    } finally {
      await pagina.close();
    }
  }
}
