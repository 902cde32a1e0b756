// The terminal panel: what the program writes, kept and shown in blocks, the first and the last
// LIMITE_PARTE bytes of a long output, the live region that reads it to a screen reader at each
// wait, and the status line.
//
// Needs: Pagina ($). Provides: Pagina.terminale, with pulisci (an empty panel), scrivi and finisci
// (a stream's bytes, decoded as UTF-8 across batches, and the end of both streams), mostra (text
// of a class, as the echo of what is typed), aggiorna (the panel shown at once), annuncia (the live
// region reads what came since the last wait) and stato (the status line).
'use strict';

Pagina.terminale = (function () {
  const { $ } = Pagina;

  // Bytes the panel keeps of the start and of the end of a long output (it says how many it leaves
  // out between them).
  const LIMITE_PARTE = 256 * 1024;
  // Characters of what the program wrote between two waits that a screen reader is given to read.
  const LIMITE_ANNUNCIO = 2000;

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

  // The bytes of one stream of the run shown, decoded as they come: a character split between two
  // batches is held until its end.
  function scrivi(flusso, byte) {
    const testo = decodificatori[flusso].decode(byte, { stream: true });
    // As many characters as bytes, all of them ASCII: the decoder held nothing, nor holds now.
    const ascii = testo.length === byte.length && soloAscii(byte);
    ascolta(testo, ascii);
    mostra(testo, flusso === 1 ? 'uscita' : 'errore', ascii);
  }
  // What the decoders still hold when the run ends.
  function finisci() {
    const resto = decodificatori[1].decode() + decodificatori[2].decode();
    ascolta(resto);
    mostra(resto, 'uscita');
  }

  return { pulisci: pulisciSchermo, scrivi, finisci, mostra, aggiorna: aggiornaSchermo, annuncia, stato };
})();
