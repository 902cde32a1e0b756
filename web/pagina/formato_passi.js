// The file of a hand-in's steps, as verifica writes it and the page opens it (the format is
// described in this folder's README): its name and version, the size of its blocks, and the checks
// that a header and a step are whole and of the kind the page shows. One source for the writer and
// the reader: the page loads it as a classic script (the global `FormatoPassi`); Node requires it.
// Every check throws an Error whose message says in Italian what is wrong. The reading of a file
// (a Blob: the header, then each block with `slice` and DecompressionStream) is here too, so that
// the page reads a window of steps as it checks the whole; `fonte` is this script's own text, for
// the worker that checks a file away from the page's thread.
'use strict';

(function formatoPassi() {
  const FORMATO = 'strutture: passi di una consegna';
  const VERSIONE = 1;
  // Steps in a block of the body: a window of the step view is two blocks at most.
  const BLOCCO = 200;
  const PROGRAMMI = ['filvara', 'main', 'magazzino', 'elenco'];
  const VISTE = ['classe', 'servizi'];

  function guasto(cosa) {
    return new Error('il file è rovinato: ' + cosa);
  }
  const intero = (x) => Number.isSafeInteger(x) && x >= 0;
  const testo = (x) => typeof x === 'string';
  const numeri = (x) => Array.isArray(x) && x.every((v) => Number.isSafeInteger(v));

  function elenco(x, cosa, controlla) {
    if (!Array.isArray(x)) throw guasto(cosa + ' manca');
    x.forEach((v, i) => {
      if (v === null || typeof v !== 'object' || !controlla(v)) throw guasto(cosa + ', voce ' + (i + 1) + ', non è nella forma attesa');
    });
  }

  // The phases, stretches and blocks of a view tile its steps, in order, with nothing left over.
  function contigui(voci, quanti, totale, cosa) {
    let atteso = 0;
    for (const v of voci) {
      if (v.primo !== atteso) throw guasto(cosa + ' non si seguono');
      atteso += quanti(v);
    }
    if (atteso !== totale) throw guasto(cosa + ' non coprono tutti i passi');
  }

  function controllaVista(v, i) {
    const cosa = 'la vista ' + (i + 1);
    if (v === null || typeof v !== 'object' || !VISTE.includes(v.vista)) throw guasto(cosa + ' non è «classe» né «servizi»');
    if (typeof v.disponibile !== 'boolean' || !testo(v.titolo) || !testo(v.descrizione)) throw guasto(cosa + ' è incompleta');
    if (!v.disponibile) {
      if (!testo(v.motivo) || v.motivo === '') throw guasto(cosa + ' non dice perché manca');
      return;
    }
    if (!intero(v.totale) || !intero(v.elementi) || typeof v.completa !== 'boolean' || !testo(v.fine)) throw guasto(cosa + ' è incompleta');
    elenco(v.fasi, cosa + ': le fasi', (f) => testo(f.fase) && intero(f.primo) && intero(f.passi) && intero(f.letti));
    elenco(v.tratti, cosa + ': i tratti', (t) => testo(t.operazione) && intero(t.primo) && intero(t.passi));
    const conteggio = (c) => testo(c.fase) && intero(c.allocazioni) && intero(c.rilasci) && intero(c.chiamate);
    elenco(v.conteggi, cosa + ': i conteggi', conteggio);
    elenco(v.conteggi_modello, cosa + ': i conteggi del modello', conteggio);
    if (!Array.isArray(v.disaccordi) || !v.disaccordi.every(testo)) throw guasto(cosa + ': i disaccordi non sono testi');
    const d = v.differenze;
    if (d === null || typeof d !== 'object' || !intero(d.guasti) || !intero(d.altre)) throw guasto(cosa + ': le differenze mancano');
    elenco(d.elenco, cosa + ': l\'elenco delle differenze', (x) => intero(x.n) && x.n < v.totale && testo(x.testo) && typeof x.guasto === 'boolean');
    elenco(v.blocchi, cosa + ': i blocchi', (b) => intero(b.da) && intero(b.byte) && b.byte > 0 && intero(b.passi) && b.passi > 0 && b.passi <= BLOCCO);
    contigui(v.fasi, (f) => f.passi, v.totale, cosa + ': le fasi');
    contigui(v.tratti, (t) => t.passi, v.totale, cosa + ': i tratti');
    v.blocchi.forEach((b, k) => {
      if (k < v.blocchi.length - 1 && b.passi !== BLOCCO) throw guasto(cosa + ': un blocco prima dell\'ultimo non ha ' + BLOCCO + ' passi');
    });
    contigui(v.blocchi.map((b, k) => ({ primo: k * BLOCCO, passi: b.passi })), (b) => b.passi, v.totale, cosa + ': i blocchi');
  }

  // The header (the first line of the file) read from its text. `programma`, when given, is the
  // program the page has chosen: a file of another one is refused, saying which it is.
  function leggiIntestazione(riga, programma) {
    let t;
    try {
      t = JSON.parse(riga);
    } catch (e) {
      t = null;
    }
    if (t === null || typeof t !== 'object' || t.formato !== FORMATO) throw new Error('questo non è un file di passi di una consegna (lo scrive verifica)');
    if (t.versione !== VERSIONE) {
      throw new Error('il file è della versione ' + JSON.stringify(t.versione) + ' del formato dei passi; questa pagina legge la versione ' + VERSIONE +
        (typeof t.versione === 'number' && t.versione > VERSIONE ? ': aggiornare la pagina' : ': rifare il file con verifica'));
    }
    if (!PROGRAMMI.includes(t.programma)) throw guasto('il programma ' + JSON.stringify(t.programma) + ' non è uno dei quattro');
    if (programma !== undefined && t.programma !== programma) {
      throw new Error('il file è dei passi di ' + t.programma + ', ma il programma scelto è ' + programma + ': scegliere ' + t.programma + ' e aprirlo di nuovo');
    }
    if (!testo(t.consegna) || t.ingresso === null || typeof t.ingresso !== 'object' || !testo(t.ingresso.nome) || !testo(t.ingresso.base64)) {
      throw guasto('mancano la consegna o l\'ingresso');
    }
    if (!Array.isArray(t.viste) || t.viste.length === 0) throw guasto('non ha viste');
    t.viste.forEach(controllaVista);
    let da = 0;
    for (const v of t.viste) {
      for (const b of v.blocchi || []) {
        if (b.da !== da) throw guasto('i blocchi non si seguono nel corpo');
        da += b.byte;
      }
    }
    if (t.corpo !== da) throw guasto('la lunghezza del corpo non torna con i blocchi');
    return t;
  }

  // A step of a block: the `n`-th of its view, whole. Its model's step, when it differs, and the
  // words for the difference.
  function controllaPasso(p, n) {
    const forma = (x) => x !== null && typeof x === 'object' && testo(x.fase) && testo(x.operazione) && testo(x.testo) &&
      typeof x.osservato === 'boolean' && numeri(x.percorso) && numeri(x.valori) && intero(x.allocazioni) && intero(x.rilasci);
    if (!forma(p) || p.n !== n) throw guasto('il passo ' + (n + 1) + ' non è nella forma attesa');
    if (p.modello !== undefined && p.modello !== null && !forma(p.modello)) throw guasto('il passo del modello accanto al passo ' + (n + 1) + ' non è nella forma attesa');
    const d = p.differenza;
    if ((p.modello !== undefined) !== (d !== undefined)) throw guasto('il passo ' + (n + 1) + ' ha il passo del modello senza la differenza, o il contrario');
    if (d !== undefined && (d === null || !testo(d.testo) || typeof d.guasto !== 'boolean')) throw guasto('la differenza del passo ' + (n + 1) + ' non è nella forma attesa');
    return p;
  }

  // ---- Reading a file (a Blob) ---------------------------------------------------------------

  // The header of `file`: its first line, read in pieces until its end, checked; and where the
  // body begins. A file whose every byte is one line is read whole as the header.
  const PEZZO = 1 << 16;
  async function intestazioneDi(file, programma) {
    const pezzi = [];
    let fine = -1;
    let letti = 0;
    while (fine < 0 && letti < file.size) {
      const pezzo = new Uint8Array(await file.slice(letti, letti + PEZZO).arrayBuffer());
      const a = pezzo.indexOf(10);
      if (a >= 0) fine = letti + a;
      pezzi.push(a >= 0 ? pezzo.subarray(0, a) : pezzo);
      letti += pezzo.length;
    }
    const riga = new TextDecoder().decode(await new Blob(pezzi).arrayBuffer());
    const intestazione = leggiIntestazione(riga, programma);
    const inizio = fine < 0 ? file.size : fine + 1;
    if (file.size !== inizio + intestazione.corpo) {
      throw guasto(file.size < inizio + intestazione.corpo ? 'è più corto di quanto dice la sua intestazione (troncato?)' : 'è più lungo di quanto dice la sua intestazione');
    }
    return { intestazione, inizio };
  }

  // The steps of block `k` of `vista` (one of the header's), read from `file` whose body begins at
  // `inizio`: decompressed, one JSON line each, checked, numbered as the view numbers them.
  async function leggiBlocco(file, inizio, vista, k) {
    const b = vista.blocchi[k];
    return passiDelBlocco(new Uint8Array(await file.slice(inizio + b.da, inizio + b.da + b.byte).arrayBuffer()), vista, k);
  }
  async function passiDelBlocco(compressi, vista, k) {
    const b = vista.blocchi[k];
    const dove = 'la vista «' + vista.vista + '», blocco ' + (k + 1) + ',';
    let testo = '';
    try {
      // Written and read by hand rather than piped or read through a Response: a damaged member
      // then rejects only the read, which says so, and nothing a browser reports as unhandled.
      const flusso = new DecompressionStream('gzip');
      const scrittore = flusso.writable.getWriter();
      scrittore.closed.catch(() => {});
      scrittore.write(compressi).then(() => scrittore.close()).catch(() => {});
      const lettore = flusso.readable.getReader();
      const decodifica = new TextDecoder();
      for (let r = await lettore.read(); !r.done; r = await lettore.read()) testo += decodifica.decode(r.value, { stream: true });
      testo += decodifica.decode();
    } catch (e) {
      throw guasto(dove + ' non si decomprime');
    }
    const righe = testo.split('\n');
    if (righe.pop() !== '' || righe.length !== b.passi) throw guasto(dove + ' non ha i ' + b.passi + ' passi che l\'intestazione dice');
    return righe.map((r, i) => {
      let p;
      try {
        p = JSON.parse(r);
      } catch (e) {
        throw guasto(dove + ' riga ' + (i + 1) + ', non è JSON');
      }
      return controllaPasso(p, k * BLOCCO + i);
    });
  }

  // The whole of `file` checked before anything of it is shown: its header (for `programma`, when
  // given), every block of every view; `avanzamento(letti, tutti)` is told after each block.
  // Returns the header and where the body begins. The body is read a few MiB at a time, and the
  // blocks of each piece decompressed together.
  const LETTURA = 1 << 22;
  async function leggiFile(file, programma, avanzamento = () => {}) {
    const letto = await intestazioneDi(file, programma);
    const blocchi = [];
    for (const v of letto.intestazione.viste) if (v.disponibile) v.blocchi.forEach((b, k) => blocchi.push({ v, k, b }));
    let letti = 0;
    for (let i = 0; i < blocchi.length;) {
      let j = i + 1;
      while (j < blocchi.length && blocchi[j].b.da + blocchi[j].b.byte - blocchi[i].b.da <= LETTURA) j++;
      const da = blocchi[i].b.da;
      const pezzo = new Uint8Array(await file.slice(letto.inizio + da, letto.inizio + blocchi[j - 1].b.da + blocchi[j - 1].b.byte).arrayBuffer());
      await Promise.all(blocchi.slice(i, j).map(({ v, k, b }) => passiDelBlocco(pezzo.subarray(b.da - da, b.da - da + b.byte), v, k)));
      letti += j - i;
      avanzamento(letti, blocchi.length);
      i = j;
    }
    return letto;
  }

  const formato = {
    FORMATO, VERSIONE, BLOCCO, PROGRAMMI, VISTE, leggiIntestazione, controllaPasso, leggiBlocco, leggiFile, fonte: '(' + formatoPassi.toString() + ')();\n',
  };
  if (typeof module === 'object' && module.exports) module.exports = formato;
  else globalThis.FormatoPassi = formato;
})();
