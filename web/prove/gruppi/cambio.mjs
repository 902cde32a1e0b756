// The group `cambio`: one run of one program: another program chosen during a run, the input each
// program keeps, "Nuova prova".
import fs from 'node:fs';
import path from 'node:path';
import { opzioni } from '../comune/ambiente.mjs';
import { ATTESA_MS, apri, scegli, svuotaCasella, caricaFile, esito, schermo, attendiRiga } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';
import { righeScritte } from '../comune/disegni.mjs';

// One run, one program: choosing another program during a run ends it (the status line says so,
// the panel is emptied, the line typed after goes nowhere) and the title and the drawing are the
// new program's; each program keeps the input left in its box or chosen as a file, and only
// "Ricarica l'esempio" brings its sample back; "Nuova prova" empties the panel and the drawing,
// ending a run going on.
export default async function gruppoCambio(url) {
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
  const prove = [
    ['un altro programma durante un\'esecuzione', async (pagina, difetti) => {
      await scegli(pagina, 'main');
      await pagina.click('#avvia');
      await attendiRiga(pagina);
      await pagina.keyboard.type('50 30');
      await pagina.keyboard.press('Enter');
      await attendiRiga(pagina);
      await pronto(pagina);
      if ((await vista(pagina)).nodi !== 2) difetti.push('prima della scelta il disegno non ha i due nodi digitati');
      await pagina.focus('#programma');
      await scegli(pagina, 'filvara');
      await pronto(pagina);
      const v = await vista(pagina);
      const e = await pagina.evaluate(() => window.strutture.esito());
      if (!e.finito) difetti.push('l\'esecuzione di main continua');
      if (!/main/.test(v.stato) || !/interrotta/.test(v.stato) || !/filvara/.test(v.stato)) difetti.push('la riga di stato dice ' + JSON.stringify(v.stato));
      if (!v.titolo.includes('ccoda')) difetti.push('il titolo del disegno è ' + JSON.stringify(v.titolo));
      if (v.nodi !== 0 || v.file.join(',') !== 'coda1:0') difetti.push('il disegno non è la coda vuota di filvara: ' + v.nodi + ' nodi, file ' + v.file);
      if (v.schermo !== '') difetti.push('il riquadro mostra ancora ' + JSON.stringify(v.schermo.slice(-80)));
      if (v.fuoco !== 'programma') difetti.push('il fuoco è su ' + v.fuoco + ', atteso #programma');
      // A line typed now reaches no program.
      const prima = e.uscita;
      await pagina.$eval('#riga', (r) => { r.disabled = false; r.focus(); });
      await pagina.keyboard.type('20');
      await pagina.keyboard.press('Enter');
      await pronto(pagina);
      const dopo = await pagina.evaluate(() => window.strutture.esito());
      const w = await vista(pagina);
      if (dopo.uscita !== prima || w.schermo !== '' || w.nodi !== 0) difetti.push('la riga digitata dopo la scelta è arrivata a main');
      if (!v.riga) difetti.push('dopo la scelta la riga da inviare è ancora attiva');
    }],
    ['ogni programma tiene il suo ingresso', async (pagina, difetti) => {
      await scegli(pagina, 'filvara');
      if ((await vista(pagina)).casella !== esempio('filvara')) difetti.push('filvara non parte con il suo esempio');
      await svuotaCasella(pagina, '#testo-file');
      await pagina.keyboard.type('4 9 -1');
      await scegli(pagina, 'main');
      if ((await vista(pagina)).casella !== esempio('main')) difetti.push('main non parte con il suo esempio');
      const file = path.join(opzioni.sorgenti, 'tests', 'main', 'duplicati.in');
      await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
      for (let giro = 0; giro < 2; giro++) {
        await scegli(pagina, 'filvara');
        const f = await vista(pagina);
        if (f.casella !== '4 9 -1' || f.nota !== '') difetti.push(giro + ': tornati a filvara, la casella ha ' + JSON.stringify(f.casella) + ', la nota ' + JSON.stringify(f.nota));
        await pagina.click('#avvia-file');
        const coda = righeScritte('filvara', (await esito(pagina)).uscita.toString('latin1')).coda1;
        if (String(coda) !== '4,9') difetti.push(giro + ': filvara ha letto [' + coda + '], atteso [4,9]');
        await scegli(pagina, 'main');
        const m = await vista(pagina);
        if (!m.nota.includes('duplicati.in')) difetti.push(giro + ': tornati a main, la nota dice ' + JSON.stringify(m.nota));
        const scelti = await pagina.$eval('#file-ingresso', (f) => [...f.files].map((x) => x.name).join(','));
        if (scelti !== 'duplicati.in') difetti.push(giro + ': tornati a main, la scelta del file ha ' + JSON.stringify(scelti));
        await pagina.click('#avvia-file');
        const e = await esito(pagina);
        if (!e.uscita.equals(fs.readFileSync(file.replace(/\.in$/, '.out')))) difetti.push(giro + ': main non ha letto il file scelto');
      }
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
    }],
    ['"Nuova prova" dopo un\'esecuzione e durante', async (pagina, difetti) => {
      await scegli(pagina, 'main');
      await pagina.click('#avvia-file');
      await esito(pagina);
      if ((await vista(pagina)).nodi === 0) difetti.push('main come da file non ha disegnato nulla');
      await pagina.click('#nuova-prova');
      await pronto(pagina);
      let v = await vista(pagina);
      if (v.schermo !== '' || v.nodi !== 0) difetti.push('dopo l\'esecuzione "Nuova prova" lascia ' + JSON.stringify(v.schermo.slice(-60)) + ' e ' + v.nodi + ' nodi');
      if (!v.stato.includes('vuoti')) difetti.push('dopo l\'esecuzione la riga di stato dice ' + JSON.stringify(v.stato));
      await pagina.click('#avvia');
      await attendiRiga(pagina);
      await pagina.keyboard.type('7');
      await pagina.keyboard.press('Enter');
      await attendiRiga(pagina);
      await pagina.click('#nuova-prova');
      await pronto(pagina);
      v = await vista(pagina);
      const e = await pagina.evaluate(() => window.strutture.esito());
      if (!e.finito) difetti.push('durante l\'esecuzione "Nuova prova" non la termina');
      if (!/main/.test(v.stato) || !/interrotta/.test(v.stato)) difetti.push('durante l\'esecuzione la riga di stato dice ' + JSON.stringify(v.stato));
      if (v.schermo !== '' || v.nodi !== 0 || !v.riga) difetti.push('durante l\'esecuzione "Nuova prova" lascia il riquadro, il disegno o la riga');
      if (v.fuoco !== 'nuova-prova') difetti.push('il fuoco è su ' + v.fuoco + ', atteso #nuova-prova');
      for (const x of await violazioni(pagina)) difetti.push('dopo "Nuova prova": ' + x);
    }],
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
