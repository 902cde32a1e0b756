// The group `accessibile <programma>`: an accessibility audit (axe-core, WCAG 2.1 A and AA) of the
// page loaded, at each wait of a typed run, at the pause and after the end; at each wait the live
// region holds what the program wrote since the last one, cut to its last characters with a note
// when too long.
import { programma } from '../comune/ambiente.mjs';
import { ATTESA_MS, apri, scegli, esito, attendiRiga, incolla, riempi } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';

// What the live region should say at a wait: the last LETTI characters the program wrote since
// the wait before, after a line saying how many came before them, if any did.
const LETTI = 2000;
function annuncioAtteso(testo) {
  const caratteri = Array.from(testo);
  if (caratteri.length <= LETTI) return testo;
  return '[… ' + (caratteri.length - LETTI) + ' caratteri precedenti non letti: l\'uscita intera è nel riquadro Terminale]\n' +
    caratteri.slice(-LETTI).join('');
}

// Lines typed in each program: a short one (in filvara a refused one too, whose diagnostic is read),
// then one whose answer runs past what the live region reads (a long queue shown, a long preorder,
// many prompts), then what takes it to its pause.
function valori(n) {
  return Array.from({ length: n }, (_, i) => ((i + 1) * 389) % 1009 + 1);
}
const RIGHE_ACCESSIBILI = {
  filvara: ['3 5', 'abc', valori(600).join(' ') + ' -1'],
  main: ['50 30', valori(600).join(' ') + ' -1', '40'],
  magazzino: ['5 10', valori(400).map((v) => v + ' 2').join(' ') + ' 0', '5'],
};

// One run typed in the panel: the audit, and the live region against the bytes the program wrote
// since the wait before, at every wait and after the end.
async function corsaAccessibile(pagina, nome, righe, prefisso) {
  const difetti = [];
  const dalla = { uscita: 0, errore: 0 };
  const controlla = (momento) => controllaAttesa(pagina, dalla, momento, difetti);
  await pagina.click('#avvia');
  let tagliato = false;
  for (const riga of righe) {
    const e = await attendiRiga(pagina);
    if (!e.inAttesa) {
      difetti.push('il programma non aspetta la riga ' + JSON.stringify(riga.slice(0, 40)));
      break;
    }
    tagliato = (await controlla('in attesa prima di ' + JSON.stringify(riga.slice(0, 20)))) || tagliato;
    await incolla(pagina, riga);
  }
  const e = await attendiRiga(pagina);
  if (!e.inPausa) difetti.push('nessuna pausa alla fine');
  else {
    tagliato = (await controlla('alla pausa')) || tagliato;
    await pagina.keyboard.press('KeyX');
  }
  await esito(pagina);
  await controlla('dopo la fine');
  if (!tagliato) difetti.push('nessuna attesa con più di ' + LETTI + ' caratteri scritti: la prova non taglia');
  verifica(prefisso + ' digitato', difetti);
}

// At one moment of the run: the audit, and the live region against what the program wrote since
// `dalla` (the bytes of each stream already read, moved on to their ends). Whether it wrote more
// than the region reads.
async function controllaAttesa(pagina, dalla, momento, difetti) {
  for (const v of await violazioni(pagina)) difetti.push(momento + ': ' + v);
  const e = await pagina.evaluate(() => window.strutture.esito());
  const uscita = Buffer.from(e.uscita, 'base64');
  const errore = Buffer.from(e.errore, 'base64');
  // The two streams as written since then, in one order or the other: the cases here write at most
  // one diagnostic before the next prompt.
  const nuovo = [uscita.subarray(dalla.uscita).toString('utf8'), errore.subarray(dalla.errore).toString('utf8')];
  dalla.uscita = uscita.length;
  dalla.errore = errore.length;
  const letto = await pagina.evaluate(() => document.getElementById('annuncio')?.textContent ?? null);
  const corto = (t) => JSON.stringify(t.length > 300 ? t.slice(0, 150) + '…' + t.slice(-150) : t);
  if (letto === null) difetti.push(momento + ': nessuna regione #annuncio');
  const [atteso, inverso] = [nuovo[0] + nuovo[1], nuovo[1] + nuovo[0]].map(annuncioAtteso);
  if (letto !== null && letto !== atteso && letto !== inverso) {
    difetti.push(momento + ': la regione letta dice ' + corto(letto) + ' (' + letto.length + ' caratteri), attesa ' +
      corto(atteso) + ' (' + atteso.length + ')');
  }
  return Array.from(nuovo.join('')).length > LETTI;
}

export default async function gruppoAccessibile(url) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, programma);
    verifica('accessibile ' + programma + ': la pagina caricata', await violazioni(pagina));
    if (programma !== 'elenco') {
      await corsaAccessibile(pagina, programma, RIGHE_ACCESSIBILI[programma], 'accessibile ' + programma);
    } else {
      // elenco reads no line: a run in the panel goes straight to its pause, with what it wrote of
      // elenco.txt, here far longer than the live region reads.
      await riempi(pagina, '#elenco-txt', 'casa blu e verde, ' .repeat(150));
      await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
      await corsaAccessibile(pagina, 'elenco', [], 'accessibile elenco con un elenco.txt lungo');
    }
  } finally {
    await pagina.close();
  }
}
