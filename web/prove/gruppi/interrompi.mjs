// The group `interrompi`: filvara stopped in the middle of 10^6 values, then a run typed after.
import fs from 'node:fs';
import path from 'node:path';
import { temporanea } from '../comune/ambiente.mjs';
import { casi } from '../comune/casi.mjs';
import { ATTESA_MS, PAUSA, apri, scegli, caricaFile, digita } from '../comune/pagina.mjs';
import { verifica, confronta, violazioni } from '../comune/verifiche.mjs';
import { passiDellaCorsa } from '../comune/disegni.mjs';

// filvara fed 10^6 values "as from a file" and stopped with "Interrompi" while it runs: the run
// is seen in the middle (the panel shows some output, the status line says it is running), and
// once stopped the status line says so, what the page took of its output stops growing, the page
// answers, the drawing and the steps show nothing of that run but a line that says it was
// stopped (and the audit finds nothing there), and a run typed right after gives the whole
// dialogue, drawn and with its steps. Each
// case holds back, until the run is stopped, the answer of the drawing's worker or of the steps'
// (none, in the first): an answer on its way at the stop paints nothing.
const TRATTENUTI = [null, 'disegno', 'passi'];

export default async function gruppoInterrompi(url) {
  const file = path.join(temporanea, 'milione.in');
  fs.writeFileSync(file, Array.from({ length: 1000000 }, (_, i) => String((i * 7919) % 1000003 + 1)).join('\n') + '\n-1\n');
  for (const uso of TRATTENUTI) {
    const pagina = await apri(url);
    try {
      const difetti = [];
      await scegli(pagina, 'filvara');
      await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
      if (uso) await trattieni(pagina, uso);
      await fermaAllaPrimaUscita(pagina);
      await pagina.click('#avvia-file');
      if (uso) {
        // The run starts once the answer held back has been asked for: the steps' are asked for
        // after the drawing.
        await pagina.waitForFunction(() => window.trattenute.length > 0, { timeout: ATTESA_MS });
        await pagina.evaluate(() => window.avviaTrattenuto());
      }
      await pagina.waitForFunction(() => window.fermataInCorsa !== undefined, { timeout: ATTESA_MS });
      if (!(await pagina.evaluate(() => window.fermataInCorsa))) difetti.push('il riquadro mostra l\'uscita solo a corsa finita');
      await osservaDopoLaFermata(pagina);
      if (uso) await pagina.evaluate(() => window.liberaTrattenute());
      difetti.push(...await controllaFermata(pagina));
      difetti.push(...await nullaDellaCorsa(pagina));
      if (!uso) for (const v of await violazioni(pagina)) difetti.push('accessibilità, a corsa interrotta: ' + v);
      difetti.push(...await corsaDopo(pagina));
      verifica('filvara interrotto a metà di 10^6 valori' + (uso ? ' con la risposta del lavoratore ' + (uso === 'passi' ? 'dei passi' : 'del disegno') + ' in viaggio' : '') +
        ', poi una corsa digitata', difetti);
    } finally {
      await pagina.close();
    }
  }
}

// Holds back the answers of the drawing module's worker for `uso` (the drawing's, or the steps')
// until window.liberaTrattenute(), and the start of the next run's program until
// window.avviaTrattenuto().
async function trattieni(pagina, uso) {
  await pagina.evaluate(async (u) => {
    const d = await Lavoratori.disegnatore('filvara', u);
    window.trattenute = [];
    d.chiedi = (...richiesta) => {
      const risposta = Object.getPrototypeOf(d).chiedi.apply(d, richiesta);
      return new Promise((fatto, errore) => window.trattenute.push(() => risposta.then(fatto, errore)));
    };
    window.liberaTrattenute = () => {
      delete d.chiedi;
      for (const libera of window.trattenute) libera();
    };
    const programma = Lavoratori.programma;
    Lavoratori.programma = (nome) => new Promise((fatto) => {
      window.avviaTrattenuto = () => {
        Lavoratori.programma = programma;
        fatto(programma(nome));
      };
    });
  }, uso);
}

// The click on "Interrompi" is made in the page when the panel first shows the run's output, the
// run still going on: from here it could come too late, as the whole run takes about half a
// second. window.fermataInCorsa says then whether the status line said the run was going on.
async function fermaAllaPrimaUscita(pagina) {
  await pagina.evaluate(() => {
    const schermo = document.getElementById('schermo');
    const osservatore = new MutationObserver(() => {
      if (schermo.textContent.length === 0) return;
      osservatore.disconnect();
      window.fermataInCorsa = document.getElementById('stato').textContent.startsWith('In esecuzione');
      document.getElementById('ferma').click();
    });
    osservatore.observe(schermo, { childList: true, characterData: true, subtree: true });
  });
}

// Once stopped: the status line says so, the run has ended with no status, what the page took of
// its output and what the panel shows stop growing, and the buttons are those of no run.
async function controllaFermata(pagina) {
  const difetti = [];
  const quanto = () => pagina.evaluate(() => {
    const e = window.strutture.esito();
    return { finito: e.finito, stato: e.stato, uscita: e.uscita.length, schermo: document.getElementById('schermo').textContent.length };
  });
  const rigaDiStato = await pagina.$eval('#stato', (s) => s.textContent);
  if (rigaDiStato !== 'Programma interrotto.') difetti.push('dopo Interrompi la riga di stato dice ' + JSON.stringify(rigaDiStato));
  const fotogrammi = () => pagina.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true)))));
  await fotogrammi();
  // The panel may still be showing what came before the stop (it catches up with a fast output
  // over a few frames): what it shows is counted once it has.
  await pagina.waitForFunction(() => !document.getElementById('schermo').hasAttribute('aria-busy'), { timeout: ATTESA_MS });
  const subito = await quanto();
  await new Promise((r) => setTimeout(r, 500));
  await fotogrammi();
  const dopo = await quanto();
  if (!subito.finito || subito.stato !== null) difetti.push('la corsa interrotta risulta ' + JSON.stringify(subito));
  if (dopo.uscita !== subito.uscita || dopo.schermo !== subito.schermo) {
    difetti.push('l\'uscita cresce dopo Interrompi: ' + JSON.stringify(subito) + ' poi ' + JSON.stringify(dopo));
  }
  const comandi = await pagina.evaluate(() => ({
    ferma: document.getElementById('ferma').disabled, avvia: document.getElementById('avvia').disabled,
  }));
  if (!comandi.ferma || comandi.avvia) difetti.push('dopo Interrompi i pulsanti sono ' + JSON.stringify(comandi));
  return difetti;
}

// From the stop on, window.dipintoDopo says what of the stopped run the drawing or the steps have
// painted since: a box of the queue, a note of its acquisition, a step or the counts of a phase.
async function osservaDopoLaFermata(pagina) {
  await pagina.evaluate(() => {
    window.dipintoDopo = null;
    const guarda = () => {
      const visto = document.querySelector('#tela ol.fila li') ? 'una casella' :
        /Acquisizione/.test(document.getElementById('note').textContent) ? 'la nota dell\'acquisizione' :
          document.getElementById('passo-numero').textContent !== '' ? 'un passo' :
            document.getElementById('passi-note').textContent !== '' ? 'i conteggi' : null;
      if (visto && !window.dipintoDopo) window.dipintoDopo = visto;
    };
    const osservatore = new MutationObserver(guarda);
    for (const id of ['tela', 'note', 'passo-passo']) {
      osservatore.observe(document.getElementById(id), { childList: true, characterData: true, subtree: true });
    }
  });
}

// Once stopped and the drawing done: nothing of the run shown since the stop, the drawing's note
// and the step's sentence say that it was stopped.
async function nullaDellaCorsa(pagina) {
  await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
  const visto = await pagina.evaluate(() => ({
    dipinto: window.dipintoDopo, note: document.getElementById('note').textContent,
    passo: document.getElementById('passo-testo').textContent, passi: window.Passi.risposta(),
  }));
  const difetti = [];
  if (visto.dipinto) difetti.push('dopo Interrompi il disegno o i passi mostrano ' + visto.dipinto + ' della corsa interrotta');
  if (!/interrott/.test(visto.note)) difetti.push('la nota del disegno non dice che la corsa è stata interrotta: ' + JSON.stringify(visto.note.slice(0, 120)));
  if (!/interrott/.test(visto.passo) || visto.passi) difetti.push('i passi non dicono che la corsa è stata interrotta: ' + JSON.stringify(visto.passo.slice(0, 120)));
  return difetti;
}

// A run typed right after, tre_valori's: the whole dialogue, then the pause; drawn, its three
// values in coda1, with no word of a stop, and its steps those of its input.
async function corsaDopo(pagina) {
  const caso = casi('filvara').find((c) => c.nome === 'tre_valori');
  const { fine, difetti: digitati } = await digita(pagina, 'filvara', caso);
  const atteso = { ...caso, uscita: Buffer.concat([caso.uscita, Buffer.from(PAUSA + '\n')]) };
  const difetti = [...digitati, ...confronta(fine, atteso), ...await passiDellaCorsa(pagina, true)];
  const disegno = await pagina.evaluate(() => ({
    coda1: [...document.querySelectorAll('#tela ol.fila[data-nome="coda1"] li')].map((c) => c.dataset.valore),
    note: document.getElementById('note').textContent,
  }));
  if (disegno.coda1.length !== 3 || /interrott/.test(disegno.note)) difetti.push('il disegno è ' + JSON.stringify(disegno));
  return difetti.map((d) => 'la corsa dopo: ' + d);
}
