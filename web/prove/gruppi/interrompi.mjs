// The group `interrompi`: filvara stopped in the middle of 10^6 values, then a run typed after.
import fs from 'node:fs';
import path from 'node:path';
import { temporanea } from '../comune/ambiente.mjs';
import { casi } from '../comune/casi.mjs';
import { ATTESA_MS, PAUSA, apri, scegli, caricaFile, digita } from '../comune/pagina.mjs';
import { verifica, confronta } from '../comune/verifiche.mjs';

// filvara fed 10^6 values "as from a file" and stopped with "Interrompi" while it runs: the run
// is seen in the middle (the panel shows some output, the status line says it is running), and
// once stopped the status line says so, what the page took of its output stops growing, the page
// answers, and a run typed right after gives the whole dialogue.
export default async function gruppoInterrompi(url) {
  const file = path.join(temporanea, 'milione.in');
  fs.writeFileSync(file, Array.from({ length: 1000000 }, (_, i) => String((i * 7919) % 1000003 + 1)).join('\n') + '\n-1\n');
  const pagina = await apri(url);
  try {
    const difetti = [];
    await scegli(pagina, 'filvara');
    await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
    await fermaAllaPrimaUscita(pagina);
    await pagina.click('#avvia-file');
    await pagina.waitForFunction(() => window.fermataInCorsa !== undefined, { timeout: ATTESA_MS });
    if (!(await pagina.evaluate(() => window.fermataInCorsa))) difetti.push('il riquadro mostra l\'uscita solo a corsa finita');
    difetti.push(...await controllaFermata(pagina));
    difetti.push(...await corsaDopo(pagina));
    verifica('filvara interrotto a metà di 10^6 valori, poi una corsa digitata', difetti);
  } finally {
    await pagina.close();
  }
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

// A run typed right after, tre_valori's: the whole dialogue, then the pause.
async function corsaDopo(pagina) {
  const caso = casi('filvara').find((c) => c.nome === 'tre_valori');
  const { fine, difetti: digitati } = await digita(pagina, 'filvara', caso);
  const atteso = { ...caso, uscita: Buffer.concat([caso.uscita, Buffer.from(PAUSA + '\n')]) };
  return [...digitati, ...confronta(fine, atteso)].map((d) => 'la corsa dopo: ' + d);
}
