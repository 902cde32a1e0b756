// The page: runs one of the four programs in the terminal panel, typed line by line or fed "as
// from a file", and redraws its data structure beside it after every line. The programs and their
// drawing modules are scripts in bin/, loaded when first chosen (no fetch: the page works opened
// from disk), and run in workers (lavoratori.js): each run is a fresh module of the program in a
// worker of its own, whose console is the page (see console/sistema_web.cpp for what it provides).
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);

  // Bytes kept of each stream of a run (past them the run goes on), and bytes the panel keeps of
  // the start and of the end of a long output (it says how many it leaves out between them).
  const LIMITE_CATTURA = 64 * 1024 * 1024;
  const LIMITE_PARTE = 256 * 1024;
  // Characters of what the program wrote between two waits that a screen reader is given to read.
  const LIMITE_ANNUNCIO = 2000;
  // Nodes of a tree drawn whole at most (a larger one is drawn around its root and the search's
  // path, with the overview of its whole shape), and boxes of a row of the queue or the lists:
  // past them the drawing says how many it left out. Rows are laid out box by box, and filvara
  // draws three: 500 boxes a row keep a redraw's layout short.
  const LIMITE_DISEGNO = { filvara: 500, main: 2000, magazzino: 2000, elenco: 500 };

  const ESEMPIO = { filvara: 'filvara.in', main: 'main.in', magazzino: 'magazzino.in' };
  const TITOLI = {
    filvara: 'Coda di interi (ccoda)',
    main: 'Albero binario di ricerca (alberobin)',
    magazzino: 'Magazzino: albero binario di ricerca per codice',
    elenco: 'Lista di caratteri (clista)',
  };

  // What each program does, under the list: the list's names are kept short enough to be read
  // whole in its column at every width.
  const DESCRIZIONI = {
    filvara: 'filvara: coda di interi (ccoda).',
    main: 'main: albero binario di ricerca di interi (alberobin).',
    magazzino: 'magazzino: codici e quantità in un albero binario di ricerca.',
    elenco: 'elenco: lista di caratteri (clista) letta da elenco.txt.',
  };

  const misure = { pronto: null, avvio: {}, disegno: {} };

  // ---- Scripts and modules --------------------------------------------------------------------

  const disegnatore = Lavoratori.disegnatore;

  // ---- Bytes --------------------------------------------------------------------------------

  const codifica = new TextEncoder();
  function daLatin1(testo) {
    const byte = new Uint8Array(testo.length);
    for (let i = 0; i < testo.length; i++) byte[i] = testo.charCodeAt(i) & 255;
    return byte;
  }
  function unisci(pezzi) {
    let n = 0;
    for (const p of pezzi) n += p.length;
    const tutto = new Uint8Array(n);
    let i = 0;
    for (const p of pezzi) {
      tutto.set(p, i);
      i += p.length;
    }
    return tutto;
  }
  function base64(byte) {
    let s = '';
    for (let i = 0; i < byte.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, byte.subarray(i, i + 0x8000));
    }
    return btoa(s);
  }

  // What "as from a file" feeds: the bytes of a file chosen on disk, or the text in the box.
  const scelti = { ingresso: null, elenco: null };
  function ingressoDaFile() {
    return scelti.ingresso ? scelti.ingresso.byte : codifica.encode($('testo-file').value);
  }
  function tipoElenco() {
    return document.querySelector('input[name="tipo-elenco"]:checked').value;
  }
  function datiElenco() {
    const tipo = tipoElenco();
    if (tipo === 'nessuno') return null;
    if (tipo === 'cartella') return 'cartella';
    return scelti.elenco ? scelti.elenco.byte : codifica.encode($('elenco-txt').value);
  }

  // ---- The panel ------------------------------------------------------------------------------

  // What the program writes is shown in batches, one per frame, and at once when it waits or ends.
  // Of a long output the panel keeps the first and the last LIMITE_PARTE bytes (bytes of the output
  // as UTF-8: the program's own where they are valid UTF-8, three for each one shown as U+FFFD),
  // with its end scrolled into view, and between the two a note saying how many bytes it leaves
  // out, kept right as the output goes on.
  //
  // Both parts are made of blocks of a few KiB, each ending where a line ends (a line longer than
  // BLOCCO_MASSIMO is cut at a blank, or anywhere), each its own block in the layout: a frame lays
  // out only the blocks it changed, not the half MiB the panel may hold, and letting the tail's
  // oldest bytes go removes whole blocks and cuts one.
  const schermo = $('schermo');
  const BLOCCO = 4096;
  const BLOCCO_MASSIMO = 16384;

  class Blocco {
    constructor() {
      this.parti = [];  // [text, class], one after the other
      this.caratteri = 0;
      this.byte = 0;
      this.elemento = null;
      this.cambiato = true;
    }

    aggiungi(testo, classe, byte) {
      const ultima = this.parti[this.parti.length - 1];
      if (ultima && ultima[1] === classe) ultima[0] += testo;
      else this.parti.push([testo, classe]);
      this.caratteri += testo.length;
      this.byte += byte;
      this.cambiato = true;
    }

    // Drops the block's first `byte` bytes or a few more, up to a character's end.
    taglia(byte) {
      while (byte > 0 && this.parti.length > 0) {
        const [testo] = this.parti[0];
        const via = inizio(testo, { minimo: byte });
        this.byte -= via.byte;
        this.caratteri -= via.lunghezza;
        byte -= via.byte;
        if (via.lunghezza === testo.length) this.parti.shift();
        else this.parti[0][0] = testo.slice(via.lunghezza);
      }
      this.cambiato = true;
    }

    // Puts the block's text in its element, made the first time at the end of `dove`.
    mostra(dove, prima = null) {
      if (this.elemento === null) {
        this.elemento = document.createElement('span');
        this.elemento.className = 'blocco';
        dove.insertBefore(this.elemento, prima);
      }
      this.elemento.replaceChildren(...this.parti.map(([testo, classe]) => {
        const parte = document.createElement('span');
        parte.className = classe;
        parte.textContent = testo;
        return parte;
      }));
      this.cambiato = false;
    }

    nascondi() {
      if (this.elemento === null) return;
      this.elemento.remove();
      this.elemento = null;
      this.cambiato = true;
    }
  }

  // One part of the panel: blocks in order, the text added at the end.
  class Parte {
    constructor() {
      this.blocchi = [];
      this.primo = 0;  // blocks before it have gone
      this.byte = 0;
    }

    aggiungi(testo, classe, byte) {
      // Only ASCII has as many bytes as characters: then so has every piece of it.
      const ascii = byte === testo.length;
      let ultimo = this.blocchi.length > this.primo ? this.blocchi[this.blocchi.length - 1] : null;
      while (testo !== '') {
        if (ultimo === null || ultimo.caratteri >= BLOCCO_MASSIMO) {
          ultimo = new Blocco();
          this.blocchi.push(ultimo);
        }
        // A block past BLOCCO characters ends after the next line end, one past BLOCCO_MASSIMO
        // at the last blank before that size, or at that size.
        let fine = testo.length;
        const spazio = BLOCCO_MASSIMO - ultimo.caratteri;
        const a = testo.indexOf('\n', Math.max(0, BLOCCO - ultimo.caratteri - 1));
        if (a >= 0 && a < spazio) fine = a + 1;
        else if (testo.length > spazio) {
          const b = testo.lastIndexOf(' ', spazio - 1);
          fine = b >= 0 ? b + 1 : spazio;
          if (fine < testo.length && testo.charCodeAt(fine - 1) >= 0xd800 && testo.charCodeAt(fine - 1) <= 0xdbff) fine--;
          if (fine === 0) fine = spazio + 1;
        }
        const pezzo = fine === testo.length ? testo : testo.slice(0, fine);
        const n = fine === testo.length && byte !== undefined ? byte : ascii ? pezzo.length : byteUtf8(pezzo);
        ultimo.aggiungi(pezzo, classe, n);
        this.byte += n;
        if (fine < testo.length || pezzo.endsWith('\n') && ultimo.caratteri >= BLOCCO) ultimo = null;
        testo = testo.slice(fine);
        byte = undefined;
      }
    }

    // Lets the oldest bytes go until at most `limite` are left, and says how many went.
    tieni(limite) {
      let via = 0;
      while (this.byte - limite > 0 && this.primo < this.blocchi.length) {
        const b = this.blocchi[this.primo];
        const troppi = this.byte - limite;
        if (b.byte <= troppi) {
          b.nascondi();
          this.blocchi[this.primo++] = null;
          this.byte -= b.byte;
          via += b.byte;
        } else {
          const prima = b.byte;
          b.taglia(troppi);
          this.byte -= prima - b.byte;
          via += prima - b.byte;
        }
      }
      if (this.primo > 1024 && 2 * this.primo > this.blocchi.length) {
        this.blocchi = this.blocchi.slice(this.primo);
        this.primo = 0;
      }
      return via;
    }

    // The head: its blocks in order, each changed one shown again while `quanti` characters last.
    // Gives the characters left, and whether all is shown.
    mostraInizio(dove, quanti) {
      for (let i = this.primo; i < this.blocchi.length; i++) {
        const b = this.blocchi[i];
        if (!b.cambiato) continue;
        if (quanti <= 0) return { quanti, tutto: false };
        b.mostra(dove);
        quanti -= b.caratteri;
      }
      return { quanti, tutto: true };
    }

    // The tail: the longest run of blocks up to the last that `quanti` characters of blocks to show
    // anew allow (the last at least); older ones are taken off the panel, to come back in a later
    // frame. Gives the bytes not shown, and whether all is shown.
    mostraFine(dove, quanti) {
      let da = this.blocchi.length;
      while (da > this.primo) {
        const b = this.blocchi[da - 1];
        const costo = b.cambiato ? b.caratteri : 0;
        if (costo > quanti && da < this.blocchi.length) break;
        quanti -= costo;
        da--;
      }
      let nascosti = 0;
      for (let i = this.primo; i < da; i++) {
        this.blocchi[i].nascondi();
        nascosti += this.blocchi[i].byte;
      }
      // Shown from the last back, each before the one after it.
      let dopo = null;
      for (let i = this.blocchi.length - 1; i >= da; i--) {
        const b = this.blocchi[i];
        if (b.cambiato) b.mostra(dove, dopo);
        dopo = b.elemento;
      }
      return { nascosti, tutto: da === this.primo };
    }
  }

  // Characters of text the panel lays out anew in one frame at most: a fast output changes far
  // more than that between two frames, and the panel catches up over the next frames, the end
  // first, as long as the output goes on or after it (the panel says it is busy meanwhile).
  const PER_FRAME = 16384;

  let testa = null;
  let coda = null;
  let testaPiena = false;
  let omessi = 0;
  let nota = null;
  let contenitori = null;
  let frame = null;
  const decodificatori = {};
  function pulisciSchermo() {
    schermo.textContent = '';
    testa = new Parte();
    coda = new Parte();
    testaPiena = false;
    omessi = 0;
    nota = null;
    contenitori = null;
    decodificatori[1] = new TextDecoder('utf-8');
    decodificatori[2] = new TextDecoder('utf-8');
    daAnnunciare = '';
    scrittiDaAnnunciare = 0;
    annuncio.replaceChildren();
  }

  // The bytes of a character of `testo` in UTF-8 (a surrogate pair is one of four), and the length
  // of its shortest start of `minimo` bytes or more, or longest of `massimo` or fewer, that splits
  // no character.
  function byteDi(testo, i) {
    const c = testo.charCodeAt(i);
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    return c >= 0xd800 && c <= 0xdbff && i + 1 < testo.length ? 4 : 3;
  }
  const NON_ASCII = /[^\x00-\x7f]/;
  // Whether every byte is below 0x80, tested four at a time where they are aligned for it: a
  // regular expression on the decoded text takes several times as long.
  function soloAscii(byte) {
    let i = 0;
    while (i < byte.length && (byte.byteOffset + i) % 4 !== 0) if (byte[i++] & 0x80) return false;
    const parole = new Uint32Array(byte.buffer, byte.byteOffset + i, (byte.length - i) >> 2);
    let tutti = 0;
    for (let k = 0; k < parole.length; k++) tutti |= parole[k];
    if (tutti & 0x80808080) return false;
    for (i += parole.length * 4; i < byte.length; i++) if (byte[i] & 0x80) return false;
    return true;
  }
  function byteUtf8(testo) {
    if (!NON_ASCII.test(testo)) return testo.length;
    let n = 0;
    for (let i = 0; i < testo.length; i++) {
      const b = byteDi(testo, i);
      n += b;
      if (b === 4) i++;
    }
    return n;
  }
  function inizio(testo, { minimo = Infinity, massimo = Infinity, ascii = false }) {
    if (ascii || !NON_ASCII.test(testo)) {
      const i = Math.min(testo.length, minimo, massimo);
      return { lunghezza: i, byte: i };
    }
    let n = 0;
    let i = 0;
    while (i < testo.length && n < minimo) {
      const b = byteDi(testo, i);
      if (n + b > massimo) break;
      n += b;
      i += b === 4 ? 2 : 1;
    }
    return { lunghezza: i, byte: n };
  }

  // `ascii` tells that the text is known to be ASCII, as a batch of the output is when its bytes are.
  function mostra(testo, classe, ascii = false) {
    if (testo === '') return;
    let n = ascii ? testo.length : byteUtf8(testo);
    if (!testaPiena) {
      if (testa.byte + n <= LIMITE_PARTE) {
        testa.aggiungi(testo, classe, n);
        testo = '';
      } else {
        const parte = inizio(testo, { massimo: LIMITE_PARTE - testa.byte, ascii });
        testaPiena = true;
        if (parte.lunghezza > 0) testa.aggiungi(testo.slice(0, parte.lunghezza), classe, parte.byte);
        testo = testo.slice(parte.lunghezza);
        n -= parte.byte;
      }
    }
    if (testo !== '') {
      coda.aggiungi(testo, classe, n);
      omessi += coda.tieni(LIMITE_PARTE);
    }
    if (frame === null) frame = requestAnimationFrame(aggiornaSchermo);
  }

  function aggiornaSchermo() {
    if (frame !== null) cancelAnimationFrame(frame);
    frame = null;
    if (contenitori === null) {
      contenitori = [document.createElement('span'), document.createElement('span')];
      for (const c of contenitori) {
        c.className = 'parte';
        schermo.appendChild(c);
      }
    }
    const dallaTesta = testa.mostraInizio(contenitori[0], PER_FRAME);
    const dallaCoda = coda.mostraFine(contenitori[1], Math.max(dallaTesta.quanti, 0));
    const nonMostrati = omessi + dallaCoda.nascosti;
    if (nonMostrati > 0 && nota === null) {
      nota = document.createElement('span');
      nota.className = 'nota';
      nota.id = 'omessi';
      schermo.insertBefore(nota, contenitori[1]);
    }
    if (nonMostrati === 0 && nota !== null) {
      nota.remove();
      nota = null;
    }
    if (nota !== null) {
      nota.textContent = '\n[… ' + nonMostrati + ' byte non mostrati: il terminale tiene i primi e gli ultimi ' +
        LIMITE_PARTE / 1024 + ' KiB dell\'uscita …]\n';
    }
    schermo.scrollTop = schermo.scrollHeight;
    const tutto = dallaTesta.tutto && dallaCoda.tutto;
    if (tutto) schermo.removeAttribute('aria-busy');
    else {
      schermo.setAttribute('aria-busy', 'true');
      frame = requestAnimationFrame(aggiornaSchermo);
    }
  }

  // A screen reader hears the program through the live region: at each wait (a read, the pause,
  // the end) it gets what the program wrote since the wait before, the last LIMITE_ANNUNCIO
  // characters of it at most, after a line saying how many came before them. The panel, which the
  // reader can go through at will, keeps the whole.
  const annuncio = $('annuncio');
  const SECONDE_META = /[\udc00-\udfff]/;
  const SECONDE_META_TUTTE = /[\udc00-\udfff]/g;
  let daAnnunciare = '';
  let scrittiDaAnnunciare = 0;
  function ascolta(testo, ascii = false) {
    scrittiDaAnnunciare += testo.length;
    // A character outside the BMP is two code units here and counts once.
    if (!ascii && SECONDE_META.test(testo)) scrittiDaAnnunciare -= testo.match(SECONDE_META_TUTTE).length;
    // Of a long output only the end is read: the rest need not be kept.
    if (testo.length > 4 * LIMITE_ANNUNCIO) daAnnunciare = testo.slice(-4 * LIMITE_ANNUNCIO);
    else daAnnunciare += testo;
    if (daAnnunciare.length > 8 * LIMITE_ANNUNCIO) daAnnunciare = daAnnunciare.slice(-4 * LIMITE_ANNUNCIO);
  }
  function annuncia() {
    const letti = Array.from(daAnnunciare.slice(-2 * LIMITE_ANNUNCIO)).slice(-LIMITE_ANNUNCIO);
    const omessi = scrittiDaAnnunciare - letti.length;
    let testo = letti.join('');
    if (omessi > 0) testo = '[… ' + omessi + ' caratteri precedenti non letti: l\'uscita intera è nel riquadro Terminale]\n' + testo;
    daAnnunciare = '';
    scrittiDaAnnunciare = 0;
    annuncio.replaceChildren();
    if (testo !== '') annuncio.appendChild(document.createElement('p')).textContent = testo;
  }
  function stato(testo) {
    $('stato').textContent = testo;
  }

  // ---- One run of a program -----------------------------------------------------------------

  let corrente = null;
  // The run the panel and the drawing show: the last one started, until another program is chosen
  // or "Nuova prova" empties them; then none, and the drawing is the chosen program's with no input.
  let mostrata = null;

  class Esecuzione {
    constructor(nome, interattivo, ingresso, elenco) {
      this.nome = nome;
      this.interattivo = interattivo;
      this.coda = ingresso ? [ingresso] : [];
      this.dato = ingresso ? [ingresso] : [];
      // "As from a file" the input ends after the bytes given, for every read. In the panel Ctrl-D
      // ends one read, as on a terminal; the drawing takes the input as ended there.
      this.daFile = !interattivo;
      this.chiuso = !interattivo;
      this.fineInAttesa = false;
      this.attesa = null;
      this.pausa = null;
      this.elenco = elenco;
      this.catturati = { 1: [], 2: [] };
      this.quanti = { 1: 0, 2: 0 };
      this.troncati = { 1: false, 2: false };
      this.finito = false;
      this.statoUscita = null;
      this.guasto = null;
      this.inizio = performance.now();
      this.primaAttesa = null;
    }

    // The run's worker is given the settings and, "as from a file", the whole input; it answers
    // with the program's output, its waits and its end (lavoratori.js).
    async avvia() {
      const lavoratore = await Lavoratori.programma(this.nome);
      if (corrente !== this || this.fermato) {
        lavoratore.terminate();
        return;
      }
      this.lavoratore = lavoratore;
      lavoratore.onmessage = (e) => this.ricevi(e.data);
      lavoratore.onerror = (e) => {
        e.preventDefault();
        this.ricevi({ tipo: 'guasto', messaggio: e.message || 'errore nel programma' });
      };
      const ingresso = this.daFile ? unisci(this.coda) : null;
      lavoratore.postMessage({
        tipo: 'avvia',
        interattivo: this.interattivo,
        elencoTxt: this.nome === 'elenco' ? this.elenco : null,
        ingresso,
      }, ingresso ? [ingresso.buffer] : []);
      if (this.daFile) this.coda = [];
      stato('In esecuzione: ' + this.nome + (this.interattivo ? ' nel terminale' : ' come da file') + '.');
    }

    // The worker for the next run is made while this one waits for the student, or once it has
    // ended.
    ricevi(d) {
      if (this.fermato) return;
      if (d.tipo === 'leggi' || d.tipo === 'pausa') Lavoratori.prepara($('programma').value).catch(() => {});
      if (d.tipo === 'uscita') {
        for (const [flusso, byte] of d.pezzi) this.scrivi(flusso, byte);
      } else if (d.tipo === 'leggi') {
        this.leggi(d.quanti, (byte) => this.lavoratore.postMessage({ tipo: 'letti', byte }, [byte.buffer]));
      } else if (d.tipo === 'pausa') {
        this.attendiTasto(() => this.lavoratore.postMessage({ tipo: 'tasto' }));
      } else if (d.tipo === 'fine' || d.tipo === 'guasto') {
        this.chiudi();
        this.termina(d.tipo === 'fine' ? d.stato : null, d.tipo === 'guasto' ? new Error(d.messaggio) : null);
        Lavoratori.prepara($('programma').value).catch(() => {});
      }
    }

    // Ends the run's worker, wherever the program is: what it had not sent yet is lost.
    chiudi() {
      this.fermato = true;
      if (this.lavoratore) this.lavoratore.terminate();
    }

    segnaAttesa() {
      if (this.primaAttesa === null) {
        this.primaAttesa = performance.now() - this.inizio;
        misure.avvio[this.nome] = this.primaAttesa;
      }
    }

    leggi(quanti, risposta) {
      this.attesa = { quanti, risposta };
      this.servi();
      if (this.attesa && corrente === this) {
        aggiornaSchermo();
        annuncia();
        this.segnaAttesa();
        stato('In attesa di una riga (Invio per inviarla, Ctrl-D su riga vuota per finire).');
        abilitaRiga(true);
      }
    }

    // Answers a waiting read from what has been typed (at most the bytes asked for), or with the
    // end of input (no bytes).
    servi() {
      const a = this.attesa;
      if (!a) return;
      if (this.coda.length === 0 && !this.daFile && !this.fineInAttesa) return;
      this.attesa = null;
      if (this.coda.length === 0) this.fineInAttesa = false;
      const dati = [];
      let n = 0;
      while (n < a.quanti && this.coda.length > 0) {
        const pezzo = this.coda[0];
        const k = Math.min(pezzo.length, a.quanti - n);
        dati.push(pezzo.subarray(0, k));
        n += k;
        if (k === pezzo.length) this.coda.shift();
        else this.coda[0] = pezzo.subarray(k);
      }
      a.risposta(unisci(dati));
    }

    scrivi(flusso, byte) {
      if (this.quanti[flusso] + byte.length <= LIMITE_CATTURA) {
        this.catturati[flusso].push(byte);
        this.quanti[flusso] += byte.length;
      } else {
        this.troncati[flusso] = true;
      }
      if (corrente === this) {
        const testo = decodificatori[flusso].decode(byte, { stream: true });
        // As many characters as bytes, all of them ASCII: the decoder held nothing, nor holds now.
        const ascii = testo.length === byte.length && soloAscii(byte);
        ascolta(testo, ascii);
        mostra(testo, flusso === 1 ? 'uscita' : 'errore', ascii);
      }
    }

    attendiTasto(risposta) {
      this.coda = [];
      this.pausa = risposta;
      aggiornaSchermo();
      annuncia();
      this.segnaAttesa();
      stato('Pausa: premere un tasto per continuare.');
      abilitaRiga(true);
    }

    tasto() {
      const risposta = this.pausa;
      this.pausa = null;
      abilitaRiga(false);
      stato('In esecuzione: ' + this.nome + '.');
      risposta();
    }

    invia(testo, eco) {
      const byte = codifica.encode(testo);
      mostra(eco, 'eco');
      if (byte.length > 0) {
        this.coda.push(byte);
        if (!this.chiuso) this.dato.push(byte);
      }
      this.servi();
      ridisegna();
    }

    chiudiIngresso() {
      this.chiuso = true;
      this.fineInAttesa = true;
      this.servi();
      ridisegna();
    }

    termina(statoUscita, guasto) {
      this.finito = true;
      this.statoUscita = statoUscita;
      this.guasto = guasto;
      this.segnaAttesa();
      if (corrente !== this) return;
      const resto = decodificatori[1].decode() + decodificatori[2].decode();
      ascolta(resto);
      mostra(resto, 'uscita');
      aggiornaSchermo();
      annuncia();
      abilitaRiga(false);
      $('ferma').disabled = true;
      fuocoAlProssimo(this.interattivo);
      if (guasto) stato('Programma terminato in modo anomalo: ' + (guasto.message || guasto) + '.');
      else stato('Programma terminato: stato di uscita ' + (statoUscita & 255) + '.');
      // A run "as from a file" was drawn, with its steps, when it started, on the whole input: its
      // end changes neither, and drawing them again would only take the drawing module's worker
      // and the page's thread once more.
      if (this.interattivo) ridisegna();
      // For the page's other panels (confronto.js): which run has ended, how, on what input, and
      // its standard output. The input and the output are joined only when asked for: a long run's
      // are megabytes, and most runs are never compared.
      window.dispatchEvent(new CustomEvent('strutture:fine', {
        detail: {
          nome: this.nome, interattivo: this.interattivo, elenco: this.elenco,
          ingresso: () => this.ingressoDato(), uscita: () => unisci(this.catturati[1]),
          troncato: this.troncati[1], stato: statoUscita, guasto: guasto ? String(guasto.message || guasto) : null,
        },
      }));
    }

    ingressoDato() {
      return unisci(this.dato);
    }
  }

  function abilitaRiga(attiva) {
    const riga = $('riga');
    riga.disabled = !attiva;
    if (attiva) riga.focus();
  }

  // When a run ends the focus goes to the button that starts another like it, unless the student
  // has taken it elsewhere: the line field and the stop button are disabled by then, and the focus
  // would fall to the page's body.
  function fuocoAlProssimo(interattivo) {
    const dove = document.activeElement;
    if (dove && dove !== document.body && dove !== $('riga') && dove !== $('ferma')) return;
    $(interattivo ? 'avvia' : 'avvia-file').focus();
  }

  function avvia(interattivo) {
    const nome = $('programma').value;
    pulisciSchermo();
    const ingresso = interattivo || nome === 'elenco' ? (interattivo ? null : new Uint8Array(0)) : ingressoDaFile();
    if (corrente && !corrente.finito) corrente.chiudi();
    corrente = new Esecuzione(nome, interattivo, ingresso, nome === 'elenco' ? datiElenco() : null);
    mostrata = corrente;
    $('ferma').disabled = false;
    stato('Avvio di ' + nome + '…');
    ridisegna();
    corrente.avvia().catch((e) => {
      stato('Impossibile avviare il programma: ' + e.message + '.');
    });
  }

  // Ends the run going on, if any, at once, as Ctrl-C on a terminal (what the program had written
  // and not yet sent to the page is lost), with `testo` in the status line.
  function ferma(testo = 'Programma interrotto.') {
    if (!corrente || corrente.finito) return;
    corrente.chiudi();
    Lavoratori.prepara($('programma').value).catch(() => {});
    corrente.finito = true;
    abilitaRiga(false);
    $('ferma').disabled = true;
    fuocoAlProssimo(corrente.interattivo);
    stato(testo);
  }

  // Empties the panel and the drawing: see `mostrata`. A run still going on is ended first, and
  // the status line says why.
  function nuovaProva(perche) {
    if (corrente && !corrente.finito) ferma('Esecuzione di ' + corrente.nome + ' interrotta: ' + perche + '.');
    else stato(perche.charAt(0).toUpperCase() + perche.slice(1) + ': terminale e disegno vuoti.');
    mostrata = null;
    pulisciSchermo();
  }

  // ---- The drawing ----------------------------------------------------------------------------

  let inCorso = false;
  let ancora = false;

  // What the drawing module reads, of the run the panel shows: the input given so far in the
  // panel, or the whole of what "as from a file" fed, and whether that input has ended. elenco's
  // is the elenco.txt its run read: none without a run (`nonEseguito`).
  function datiDelDisegno(nome) {
    if (nome === 'elenco') {
      if (!mostrata || mostrata.nome !== 'elenco') return { byte: new Uint8Array(0), fine: 0, nonEseguito: true };
      const dati = mostrata.elenco;
      return dati instanceof Uint8Array ? { byte: dati, fine: 1 } : { byte: new Uint8Array(0), fine: 0 };
    }
    if (mostrata && mostrata.nome === nome) return { byte: mostrata.ingressoDato(), fine: mostrata.chiuso ? 1 : 0 };
    return { byte: new Uint8Array(0), fine: 0 };
  }

  // Whether two of datiElenco()'s answers are the same elenco.txt.
  function stessiDati(a, b) {
    if (!(a instanceof Uint8Array) || !(b instanceof Uint8Array)) return a === b;
    return a.length === b.length && a.every((x, i) => x === b[i]);
  }

  // The steps of each operation (passi.js) from the drawing module's step view, on the input the
  // drawing reads; steps for at most LIMITE_PASSI elements, past them counts only. The step view
  // runs in a worker of its own, beside the drawing's: the steps of a large input never hold up the
  // next line's drawing. Requests made while one is answered come down to the last of them.
  const LIMITE_PASSI = 300;
  let passiInCorso = false;
  let passiDopo = null;
  async function chiediPassi(...richiesta) {
    if (passiInCorso) {
      passiDopo = richiesta;
      return;
    }
    passiInCorso = true;
    try {
      for (let r = richiesta; r !== null; r = passiDopo, passiDopo = null) await mostraPassi(...r);
    } finally {
      passiInCorso = false;
    }
  }
  async function mostraPassi(nome, byte, fine, nonEseguito) {
    if (nonEseguito) {
      Passi.nessuno('Avviare il programma per vederne i passi.');
      return;
    }
    try {
      const d = await disegnatore(nome, 'passi');
      const testo = await d.chiedi('_passi', byte, [fine, LIMITE_PASSI]);
      // A later request, or another program chosen meanwhile, shows its own steps.
      if (testo === null || nome !== $('programma').value) return;
      Passi.mostra(nome, JSON.parse(testo));
    } catch (e) {
      Passi.nessuno('Passi non disponibili: ' + e.message);
    }
  }

  async function ridisegna() {
    if (inCorso) {
      ancora = true;
      return;
    }
    inCorso = true;
    try {
      do {
        ancora = false;
        const nome = $('programma').value;
        const d = await disegnatore(nome);
        const inizio = performance.now();
        const { byte, fine, nonEseguito } = datiDelDisegno(nome);
        const testo = await d.chiedi('_disegna', byte, [fine, LIMITE_DISEGNO[nome]]);
        // Drawn unless another program has been chosen meanwhile: then the loop draws that one.
        if (testo === null || nome !== $('programma').value) continue;
        const risposta = JSON.parse(testo);
        if (nome === 'elenco') {
          risposta.nonEseguito = !!nonEseguito;
          risposta.cambiato = !nonEseguito && !stessiDati(mostrata.elenco, datiElenco());
        }
        Disegni.disegna(nome, risposta, $('tela'), $('note'));
        misure.disegno = { nome, nodi: (risposta.nodi || []).length, ms: performance.now() - inizio };
        chiediPassi(nome, byte, fine, nonEseguito);
      } while (ancora);
    } catch (e) {
      $('note').textContent = 'Disegno non disponibile: ' + e.message;
    } finally {
      inCorso = false;
    }
  }

  // ---- Controls -----------------------------------------------------------------------------

  function caricaEsempio() {
    const nome = $('programma').value;
    scelti.ingresso = null;
    $('nota-ingresso').textContent = '';
    $('file-ingresso').value = '';
    $('testo-file').value = ESEMPIO[nome] ? new TextDecoder().decode(daLatin1(ESEMPI[ESEMPIO[nome]])) : '';
  }
  function caricaElenco() {
    scelti.elenco = null;
    $('nota-elenco').textContent = '';
    $('file-elenco').value = '';
    $('elenco-txt').value = new TextDecoder().decode(daLatin1(ESEMPI['elenco.txt']));
    ridisegna();
  }
  function scegliFile(campo, dove, nota) {
    const file = $(campo).files[0];
    if (!file) return;
    // A file for the input "as from a file" is the program's that was chosen when it was.
    const nome = $('programma').value;
    file.arrayBuffer().then((b) => {
      if (dove === 'ingresso' && $('programma').value !== nome) return;
      scelti[dove] = { byte: new Uint8Array(b), nome: file.name };
      // The box shows the file as text, if it is not too long for it; editing the box goes back
      // to the box's text.
      const casella = $(dove === 'ingresso' ? 'testo-file' : 'elenco-txt');
      casella.value = b.byteLength <= 65536 ? new TextDecoder().decode(scelti[dove].byte) : '';
      $(nota).textContent = 'In uso il file ' + file.name + ' (' + b.byteLength + ' byte), preso così com\'è.';
      ridisegna();
    });
  }

  // The input "as from a file" each program was left with: the box's text, the file chosen and
  // its note. A program gets its sample the first time it is chosen, and then only from
  // "Ricarica l'esempio".
  const ingressi = {};
  let programmaScelto = null;
  function conservaIngresso(nome) {
    ingressi[nome] = {
      testo: $('testo-file').value, scelto: scelti.ingresso, file: $('file-ingresso').files[0] || null, nota: $('nota-ingresso').textContent,
    };
  }
  function riprendiIngresso(nome) {
    const dato = ingressi[nome];
    if (!dato) {
      caricaEsempio();
      return;
    }
    $('testo-file').value = dato.testo;
    scelti.ingresso = dato.scelto;
    $('nota-ingresso').textContent = dato.nota;
    // The chooser shows the file again, given back as a list of one.
    $('file-ingresso').value = '';
    if (dato.scelto && dato.file) {
      try {
        const lista = new DataTransfer();
        lista.items.add(dato.file);
        $('file-ingresso').files = lista.files;
      } catch (e) {
        // A browser that does not let a page fill the chooser: the file is still the one sent,
        // and the note names it.
      }
    }
  }

  function cambiaProgramma() {
    const nome = $('programma').value;
    if (programmaScelto !== null && programmaScelto !== nome) {
      if (programmaScelto !== 'elenco') conservaIngresso(programmaScelto);
      if (mostrata) nuovaProva('scelto il programma ' + nome);
    }
    $('ingresso-file').hidden = nome === 'elenco';
    $('dati-elenco').hidden = nome !== 'elenco';
    $('titolo-disegno').textContent = 'Struttura dati: ' + TITOLI[nome];
    $('descrizione-programma').textContent = DESCRIZIONI[nome];
    if (nome !== 'elenco' && programmaScelto !== nome) riprendiIngresso(nome);
    programmaScelto = nome;
    ridisegna();
    Lavoratori.prepara(nome).catch(() => {});
  }

  $('programma').addEventListener('change', cambiaProgramma);
  $('avvia').addEventListener('click', () => avvia(true));
  $('avvia-file').addEventListener('click', () => avvia(false));
  $('ferma').addEventListener('click', () => ferma());
  $('nuova-prova').addEventListener('click', () => {
    nuovaProva('nuova prova');
    ridisegna();
  });
  $('carica-esempio').addEventListener('click', caricaEsempio);
  $('carica-elenco').addEventListener('click', caricaElenco);
  // Editing a box after choosing a file goes back to the box's text: the file is let go, its
  // chooser emptied, and the note says so.
  function lasciaFile(dove, campo, nota) {
    if (!scelti[dove]) return;
    $(nota).textContent = 'Il file ' + scelti[dove].nome + ' non è più in uso: la casella è stata modificata e ora si usa il suo testo.';
    scelti[dove] = null;
    $(campo).value = '';
  }
  $('testo-file').addEventListener('input', () => lasciaFile('ingresso', 'file-ingresso', 'nota-ingresso'));
  $('elenco-txt').addEventListener('input', () => {
    lasciaFile('elenco', 'file-elenco', 'nota-elenco');
    ridisegna();
  });
  for (const r of document.querySelectorAll('input[name="tipo-elenco"]')) r.addEventListener('change', ridisegna);
  $('file-ingresso').addEventListener('change', () => scegliFile('file-ingresso', 'ingresso', 'nota-ingresso'));
  $('file-elenco').addEventListener('change', () => scegliFile('file-elenco', 'elenco', 'nota-elenco'));

  $('riga').addEventListener('keydown', (e) => {
    if (!corrente || corrente.finito) return;
    if (corrente.pausa) {
      // Tab and Shift-Tab move the focus, here as everywhere else on the page.
      if (['Tab', 'Shift', 'Control', 'Alt', 'Meta', 'CapsLock'].includes(e.key)) return;
      e.preventDefault();
      corrente.tasto();
      return;
    }
    const riga = $('riga');
    if (e.key === 'Enter') {
      e.preventDefault();
      const testo = riga.value;
      riga.value = '';
      corrente.invia(testo + '\n', testo + '\n');
    } else if (e.ctrlKey && (e.key === 'd' || e.key === 'D')) {
      e.preventDefault();
      const testo = riga.value;
      riga.value = '';
      if (testo === '') corrente.chiudiIngresso();
      else corrente.invia(testo, testo);
    }
  });

  // The pause takes any key, wherever the focus is (Tab still moves it).
  document.addEventListener('keydown', (e) => {
    if (!corrente || !corrente.pausa || e.target === $('riga')) return;
    if (['Tab', 'Shift', 'Control', 'Alt', 'Meta', 'CapsLock'].includes(e.key)) return;
    e.preventDefault();
    corrente.tasto();
  });

  // For the tests and the benchmark: what the last run wrote, as bytes, and how it ended.
  window.strutture = {
    esito() {
      if (!corrente) return null;
      return {
        nome: corrente.nome,
        finito: corrente.finito,
        stato: corrente.statoUscita,
        guasto: corrente.guasto ? String(corrente.guasto.message || corrente.guasto) : null,
        uscita: base64(unisci(corrente.catturati[1])),
        errore: base64(unisci(corrente.catturati[2])),
        troncati: [corrente.troncati[1], corrente.troncati[2]],
        inAttesa: !!corrente.attesa,
        inPausa: !!corrente.pausa,
      };
    },
    disegnoPronto() {
      return !inCorso && !passiInCorso;
    },
    // What a run "as from a file" started now would be given: its input and its elenco.txt.
    ingressoInUso() {
      return { ingresso: ingressoDaFile(), elenco: datiElenco() };
    },
    ridisegna,
    misure,
  };

  pulisciSchermo();
  caricaElenco();
  cambiaProgramma();
  disegnatore($('programma').value)
    .then(() => Lavoratori.prepara($('programma').value))
    .then(() => {
      misure.pronto = performance.now();
      stato('Pronto: scegliere un programma e avviarlo.');
    })
    .catch((e) => stato('Impossibile caricare la pagina: ' + e.message + '.'));
})();
