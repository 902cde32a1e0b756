// A small writer of hand-in steps files, in the format the page opens (web/pagina/README.md,
// FormatoPassi in web/pagina/formato_passi.js), from steps a test or the benchmark writes: each
// view's phases, stretches, differences and blocks counted from its steps, the body one gzip member
// a block. `componi` gives the header and the blocks apart, so that a test may spoil either before
// `scrivi` puts them in a file.
import fs from 'node:fs';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

export const FormatoPassi = createRequire(import.meta.url)('../../pagina/formato_passi.js');
const { BLOCCO } = FormatoPassi;

// A step as the step views write it, `campi` over the defaults.
export function passo(campi) {
  return { fase: '', operazione: '', testo: '', osservato: true, percorso: [], valori: [], allocazioni: 0, rilasci: 0, ...campi };
}

// The phases and stretches of a view's steps (runs of one phase, of one operation within a phase),
// the nodes read in each phase, and its steps that differ from the model's.
function conta() {
  const c = { fasi: [], tratti: [], conteggi: [], differenze: { guasti: 0, altre: 0, elenco: [] } };
  c.aggiungi = (p, n) => {
    const fase = c.fasi[c.fasi.length - 1];
    const nuovaFase = !fase || fase.fase !== p.fase;
    if (nuovaFase) {
      c.fasi.push({ fase: p.fase, primo: n, passi: 0, letti: 0 });
      c.conteggi.push({ fase: p.fase, allocazioni: 0, rilasci: 0, chiamate: 0 });
    }
    const f = c.fasi[c.fasi.length - 1];
    f.passi++;
    f.letti += p.percorso_in_tutto !== undefined ? p.percorso_in_tutto : p.percorso.length;
    Object.assign(c.conteggi[c.conteggi.length - 1], { allocazioni: p.allocazioni, rilasci: p.rilasci });
    const t = c.tratti[c.tratti.length - 1];
    if (nuovaFase || t.operazione !== p.operazione) c.tratti.push({ operazione: p.operazione, primo: n, passi: 1 });
    else t.passi++;
    if (p.differenza) {
      c.differenze[p.differenza.guasto ? 'guasti' : 'altre']++;
      if (c.differenze.elenco.length < 100) c.differenze.elenco.push({ n, testo: p.differenza.testo, guasto: p.differenza.guasto });
    }
  };
  return c;
}

// A view's header and its blocks from its steps: `passi` a list, or `{ quanti, passo(i) }` for a
// view too large to hold (each step made when its block is). What the view does not give is
// counted (`conteggi_modello` as its own counts, unless given).
function vista(v, da) {
  if (v.disponibile === false) return { intestazione: { vista: v.vista, titolo: v.titolo, descrizione: v.descrizione, disponibile: false, motivo: v.motivo }, blocchi: [] };
  const quanti = Array.isArray(v.passi) ? v.passi.length : v.passi.quanti;
  const dato = Array.isArray(v.passi) ? (i) => v.passi[i] : v.passi.passo;
  const c = conta();
  const blocchi = [];
  const voci = [];
  for (let primo = 0; primo < quanti; primo += BLOCCO) {
    const righe = [];
    for (let n = primo; n < Math.min(quanti, primo + BLOCCO); n++) {
      const p = { ...dato(n), n };
      c.aggiungi(p, n);
      righe.push(JSON.stringify(p) + '\n');
    }
    const b = zlib.gzipSync(righe.join(''));
    voci.push({ da, byte: b.length, passi: righe.length });
    da += b.length;
    blocchi.push(b);
  }
  const intestazione = {
    vista: v.vista, titolo: v.titolo, descrizione: v.descrizione, disponibile: true, motivo: '', completa: v.completa !== false, fine: v.fine || '',
    programma: v.programma, elementi: v.elementi, totale: quanti, fasi: c.fasi, tratti: c.tratti, conteggi: c.conteggi,
    conteggi_modello: v.conteggi_modello || c.conteggi, disaccordi: v.disaccordi || [], differenze: c.differenze, blocchi: voci,
  };
  return { intestazione, blocchi };
}

const TITOLI = { classe: 'La tua classe', servizi: 'I tuoi servizi' };
const DESCRIZIONI = {
  classe: 'La tua classe, mossa dalle operazioni del dialogo, osservata nelle sue allocazioni e nei suoi rilasci.',
  servizi: 'I tuoi servizi sulla classe del modello, osservati nei nodi che leggono.',
};

// The header (an object) and the blocks (Buffers, in the body's order) of a steps file of
// `programma` on the input `ingresso` ({ nome, byte }) for the hand-in `consegna`, its views
// given as `vista` above takes them.
export function componi({ programma, consegna, ingresso, elementi, viste }) {
  let da = 0;
  const fatte = viste.map((v) => {
    const f = vista({ titolo: TITOLI[v.vista], descrizione: DESCRIZIONI[v.vista], programma, elementi, ...v }, da);
    for (const b of f.blocchi) da += b.length;
    return f;
  });
  const intestazione = {
    formato: FormatoPassi.FORMATO, versione: FormatoPassi.VERSIONE, programma, consegna,
    ingresso: { nome: ingresso.nome, base64: Buffer.from(ingresso.byte).toString('base64') },
    viste: fatte.map((f) => f.intestazione), corpo: da,
  };
  return { intestazione, blocchi: [].concat(...fatte.map((f) => f.blocchi)) };
}

// The file: the header's line, then the blocks.
export function scrivi(file, intestazione, blocchi) {
  fs.writeFileSync(file, Buffer.concat([Buffer.from(JSON.stringify(intestazione) + '\n'), ...blocchi]));
}
