// What the groups check with and report: each case "ok" or "FAIL" with what went wrong, counted;
// a run's result against a case's; the accessibility audit.
import { createRequire } from 'node:module';

// ---- Checks -----------------------------------------------------------------------------------

// The cases that passed and failed so far; a group that throws counts as one failed.
export const conti = { riusciti: 0, falliti: 0 };
export function verifica(nomeCaso, difetti) {
  if (difetti.length === 0) {
    conti.riusciti++;
    console.log('ok   ' + nomeCaso);
  } else {
    conti.falliti++;
    console.log('FAIL ' + nomeCaso);
    for (const d of difetti) console.log('     ' + d);
  }
}
export function mostraByte(b) {
  const t = JSON.stringify(b.toString('latin1'));
  return t.length > 400 ? t.slice(0, 400) + '…' : t;
}
// What went wrong with a run whatever it was for: a stream past the limit, an abnormal end.
export function anomalie(e) {
  return e.guasto ? [...e.problemi, 'fine anomala: ' + e.guasto] : [...e.problemi];
}
export function confronta(e, atteso) {
  const difetti = anomalie(e);
  const diverso = (nome, atteso, avuto) =>
    nome + ' diverso:\n     atteso ' + mostraByte(atteso) + '\n     avuto  ' + mostraByte(avuto);
  if (!e.uscita.equals(atteso.uscita)) difetti.push(diverso('standard output', atteso.uscita, e.uscita));
  if (!e.errore.equals(atteso.errore)) difetti.push(diverso('standard error', atteso.errore, e.errore));
  if (((e.stato ?? -1000) & 255) !== atteso.stato) difetti.push('stato di uscita ' + e.stato + ', atteso ' + atteso.stato);
  if (!e.rigaDiStato.includes('stato di uscita ' + atteso.stato + '.')) {
    difetti.push('la riga di stato dice ' + JSON.stringify(e.rigaDiStato) + ', stato atteso ' + atteso.stato);
  }
  return difetti;
}

// ---- Accessibility ----------------------------------------------------------------------------

// The audit: axe-core's rules for WCAG 2.0 and 2.1, levels A and AA, on the whole page, none left
// out. Each violation is reported with the rule, its impact, its help and the elements at fault.
const REGOLE_WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
export async function violazioni(pagina) {
  if (!(await pagina.evaluate(() => typeof window.axe !== 'undefined'))) {
    let axe;
    try {
      axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    } catch (e) {
      throw new Error('axe-core non trovato: eseguire "npm ci" nella cartella web/. ' + e.message);
    }
    await pagina.addScriptTag({ path: axe });
  }
  const trovate = await pagina.evaluate((valori) => window.axe.run(document, { runOnly: { type: 'tag', values: valori } })
    .then((r) => r.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help, nodi: v.nodes.map((n) => n.target.join(' ')),
    }))), REGOLE_WCAG);
  return trovate.map((v) => v.id + ' (' + v.impact + '): ' + v.help + ' — ' + v.nodi.join(', '));
}
