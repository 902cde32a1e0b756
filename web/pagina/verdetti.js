// The verdicts of the "Confronta" panel, with no page: where the program's output and a student's
// first differ, byte for byte, and what to say of it in Italian; the output as a Windows program of
// the same source saves it when redirected; and both outputs' lines, made visible, for showing them
// side by side. The page loads it as a classic script (the global `verdetti`), after nomi.js (the
// global `NomiDeiByte`, the name of each byte); Node requires it, and nomi.js with it.
//
// "Come su Windows": every line end written as CR LF (text mode), and at the end what the command
// interpreter's PAUSE writes to that output, its prompt and the line end after the key.
'use strict';

(function () {
  // The prompt of PAUSE, as the console layer writes it too, and the line end after the key.
  const PROMPT_PAUSA = 'Premere un tasto per continuare . . . ';
  const PAUSA_WINDOWS = PROMPT_PAUSA + '\r\n';
  // Lines of each side shown at most, around the first difference.
  const RIGHE_MOSTRATE = 400;
  // Bytes of a line shown at most: of a longer one, those around the difference.
  const BYTE_PER_RIGA = 4000;
  // Columns of a tab stop, for the tabs made visible.
  const TABULAZIONE = 8;
  // Lines looked for at most when whole lines are missing from one side or added to it.
  const RIGHE_SALTATE = 50;
  const LF = 10;
  const CR = 13;

  const Nomi = typeof module === 'object' && module.exports ? require('./nomi.js') : globalThis.NomiDeiByte;
  const codifica = new TextEncoder();
  const decodifica = new TextDecoder('utf-8');

  // ---- Bytes -------------------------------------------------------------------------------

  // The same bytes; anything else (null, a name) compared as a value.
  function uguali(a, b) {
    if (!(a instanceof Uint8Array) || !(b instanceof Uint8Array)) return a === b;
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }
  // The output as a Windows program writes it: every LF as CR LF, then the pause's text.
  function comeSuWindows(byte) {
    let lf = 0;
    for (const b of byte) if (b === LF) lf++;
    const pausa = codifica.encode(PAUSA_WINDOWS);
    const fuori = new Uint8Array(byte.length + lf + pausa.length);
    let j = 0;
    for (const b of byte) {
      if (b === LF) fuori[j++] = CR;
      fuori[j++] = b;
    }
    fuori.set(pausa, j);
    return fuori;
  }

  // The character that starts at `i`: its bytes, and its text when it is valid UTF-8 (null for a
  // byte that starts no valid character).
  function carattere(byte, i) {
    const b = byte[i];
    let n = 1;
    if (b >= 0xc2 && b <= 0xdf) n = 2;
    else if (b >= 0xe0 && b <= 0xef) n = 3;
    else if (b >= 0xf0 && b <= 0xf4) n = 4;
    else if (b >= 0x80) return { lunghezza: 1, testo: null };
    if (n > 1) {
      if (i + n > byte.length) return { lunghezza: 1, testo: null };
      for (let k = 1; k < n; k++) if ((byte[i + k] & 0xc0) !== 0x80) return { lunghezza: 1, testo: null };
      const testo = new TextDecoder('utf-8', { fatal: true });
      try {
        return { lunghezza: n, testo: testo.decode(byte.subarray(i, i + n)) };
      } catch (e) {
        return { lunghezza: 1, testo: null };
      }
    }
    return { lunghezza: 1, testo: String.fromCharCode(b) };
  }
  const { esadecimale } = Nomi;

  // A character as the verdict names it: a byte by its name (nomi.js), with a word on what it is;
  // a character of several bytes quoted, its bytes named after it.
  function nomina(byte, i) {
    if (i >= byte.length) return null;
    const c = carattere(byte, i);
    const b = byte[i];
    if (c.testo === null) return Nomi.conArticolo(b) + ' (che non è un carattere UTF-8)';
    if (b === 9 || b === 32 || b === LF || b === CR) return Nomi.conArticolo(b);
    if (b < 32 || b === 127) return Nomi.conArticolo(b) + ' (un carattere di controllo)';
    const citato = Nomi.citato(c.testo);
    const codici = c.lunghezza > 1 ? ' (' + Nomi.deiByte(byte.subarray(i, i + c.lunghezza)) + ')' : '';
    if (/^\p{L}$/u.test(c.testo)) return 'la lettera ' + citato + codici;
    if (/^[0-9]$/.test(c.testo)) return 'la cifra ' + citato;
    return 'il carattere ' + citato + codici;
  }

  // The starts of the lines of `byte` (a line ends after its LF; text after the last LF is a line
  // without its line end).
  function inizi(byte) {
    const r = [0];
    for (let i = 0; i < byte.length; i++) if (byte[i] === LF && i + 1 < byte.length) r.push(i + 1);
    if (byte.length === 0) return [];
    return r;
  }
  function rigaDi(righe, i) {
    let basso = 0;
    let alto = righe.length - 1;
    while (basso < alto) {
      const m = (basso + alto + 1) >> 1;
      if (righe[m] <= i) basso = m;
      else alto = m - 1;
    }
    return basso;
  }
  function fineRiga(byte, righe, r) {
    return r + 1 < righe.length ? righe[r + 1] : byte.length;
  }
  // Of the line of `byte` from `inizio` to `fine` (after its LF, if any): whether it has its LF,
  // where its text ends (before the LF), and where the blanks at its end start (blanks up to the
  // line end, or to a CR just before it).
  function contenutoDi(byte, inizio, fine) {
    const haFine = fine > inizio && byte[fine - 1] === LF;
    const contenuto = haFine ? fine - 1 : fine;
    let bianchi = contenuto;
    if (bianchi > inizio && byte[bianchi - 1] === CR) bianchi--;
    while (bianchi > inizio && (byte[bianchi - 1] === 32 || byte[bianchi - 1] === 9)) bianchi--;
    return { haFine, contenuto, bianchi };
  }
  // A line end (LF, or CR LF) starts at `j`.
  function aCapoIn(byte, j) {
    return byte[j] === LF || (byte[j] === CR && byte[j + 1] === LF);
  }
  // Characters of a line quoted at most.
  const CITATI = 60;
  // The text of the line that starts at `inizio` and ends at `fine`, from its byte `da`, for a
  // verdict: ': «…»', made visible as the side-by-side view shows it (a tab to the same stop, the
  // blanks at the end as dots), without its line end and cut when long; a whole line with no text
  // is said empty.
  function citazione(byte, inizio, da, fine) {
    const { contenuto, bianchi } = contenutoDi(byte, inizio, fine);
    const finoA = contenuto > da && byte[contenuto - 1] === CR ? contenuto - 1 : contenuto;
    if (finoA <= da && da === inizio) return ', che è vuota';
    // A character is at most 4 bytes, and is shown as one or more characters.
    const limite = Math.min(finoA, da + 4 * CITATI);
    const pezzi = [];
    caratteriMostrati(pezzi, byte, da, limite, bianchi, -1, caratteriMostrati([], byte, inizio, da, bianchi, -1));
    const testo = pezzi.map((p) => p.testo).join('');
    return ': «' + (testo.length > CITATI || limite < finoA ? testo.slice(0, CITATI) + '…' : testo) + '»';
  }
  function righeIn(n) {
    return n === 1 ? 'una riga' : n + ' righe';
  }

  // ---- The verdict ---------------------------------------------------------------------------

  // The first byte where `a` and `b` differ, moved back to the start of the character it falls in
  // (the bytes before are the same); -1 when they are the same bytes.
  function indiceDifferenza(a, b) {
    const n = Math.min(a.length, b.length);
    let i = 0;
    while (i < n && a[i] === b[i]) i++;
    if (i === a.length && i === b.length) return -1;
    const seguito = (c) => (c & 0xc0) === 0x80;
    return seguito(a[i]) || seguito(b[i]) ? inizioCarattere(a, i) : i;
  }

  // Where the character that byte `i` continues starts in `x`: the lead byte at most three bytes
  // before, when its sequence reaches `i`; else `i` itself (a stray byte after a whole character).
  function inizioCarattere(x, i) {
    for (let j = i - 1; j >= 0 && j >= i - 3; j--) {
      const c = x[j];
      if ((c & 0xc0) === 0x80) continue;
      const lunghezza = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
      return j + lunghezza > i ? j : i;
    }
    return i;
  }

  // Byte `i` of `a`: its line (from 0), that line's start, and its column (from 1, in characters).
  function posizione(a, righeA, i) {
    let riga = 0;
    for (let k = 0; k < i; k++) if (a[k] === LF) riga++;
    const inizioRiga = riga < righeA.length ? righeA[riga] : a.length;
    let colonna = 1;
    for (let k = inizioRiga; k < i; k++) if ((a[k] & 0xc0) !== 0x80) colonna++;
    return { riga, inizioRiga, colonna };
  }

  // Where `a` (the program's) and `b` (the student's) first differ, and what to say of it; null
  // when they are the same bytes. `windows`: `a` is as on Windows; `dallaCasella`: `b` is the box's
  // text, which has no CR. The line (`riga`) and column count from 1.
  function primaDifferenza(a, b, windows, dallaCasella) {
    const i = indiceDifferenza(a, b);
    if (i < 0) return null;
    const righeA = inizi(a);
    const { riga, inizioRiga, colonna } = posizione(a, righeA, i);
    const d = {
      a, b, i, windows, dallaCasella, righeA, righeB: inizi(b), riga, inizioRiga,
      dove: 'Riga ' + (riga + 1) + ', colonna ' + colonna + ': ',
      rigaFinita: i === 0 || a[i - 1] === LF,
    };
    let frasi;
    if (i === b.length) frasi = [finisceIlTuo(d)];
    else if (i === a.length) frasi = finisceIlProgramma(d);
    else frasi = scrivonoAltro(d);
    return { indice: i, riga: riga + 1, colonna, testo: frasi.join(' ') };
  }

  const SOLO_LF_DALLA_CASELLA = 'La casella dà solo a capo LF: per confrontare i CR, scegliere il file salvato.';

  // The rest of `x` from `j` is one line end alone.
  function soloAcapo(x, j) {
    const resto = x.length - j;
    return (resto === 1 && x[j] === LF) || (resto === 2 && x[j] === CR && x[j + 1] === LF);
  }

  // The student's output ends at the difference, the program's goes on.
  function finisceIlTuo(d) {
    const { a, b, i, riga, righeA } = d;
    if (b.length === 0) return 'Il tuo è vuoto: il programma scrive ' + a.length + ' byte.';
    if (soloAcapo(a, i)) {
      return d.dove + 'manca l\'a capo finale: il programma finisce l\'ultima riga con ' +
        (d.windows ? 'un a capo (CR LF)' : 'un a capo (LF)') + ', il tuo no.';
    }
    if (d.windows && decodifica.decode(a.subarray(i)) === PAUSA_WINDOWS) {
      return d.dove + 'manca il testo della pausa in fondo: il programma, su Windows, finisce con «' + PROMPT_PAUSA + '» e un a capo (CR LF).';
    }
    if (d.rigaFinita) {
      const mancano = righeA.length - riga;
      return d.dove + 'al tuo ' + (mancano === 1 ? 'manca l\'ultima riga' : 'mancano le ultime ' + mancano + ' righe') +
        ' del programma, dalla riga ' + (riga + 1) + citazione(a, d.inizioRiga, d.inizioRiga, fineRiga(a, righeA, riga)) + '.';
    }
    return d.dove + 'il tuo finisce a metà della riga; il programma continua con ' + nomina(a, i) +
      citazione(a, d.inizioRiga, i, fineRiga(a, righeA, riga)) + '.';
  }

  // The program's output ends at the difference, the student's goes on.
  function finisceIlProgramma(d) {
    const { b, i, righeB } = d;
    if (soloAcapo(b, i)) return [d.dove + 'il tuo ha un a capo finale in più: il programma non va a capo alla fine dell\'ultima riga.'];
    const rigaB = rigaDi(righeB, i);
    const resto = citazione(b, righeB[rigaB], i, fineRiga(b, righeB, rigaB));
    if (!d.rigaFinita) return [d.dove + 'il tuo continua la riga con ' + nomina(b, i) + ', dove il programma finisce' + resto + '.'];
    const frasi = [d.dove + 'il tuo ha ' + righeIn(righeB.length - rigaB) + ' in più in fondo, dalla riga ' + (d.riga + 1) + resto + '.'];
    if (!d.windows && decodifica.decode(b.subarray(i)).replace(/\r?\n$/, '') === PROMPT_PAUSA) frasi.push(allaPausa(d));
    return frasi;
  }

  // The student's output is the program's with the pause's text after it: whether "come su
  // Windows" takes it as it is, else where it would still differ, and why when it is the line ends.
  function allaPausa(d) {
    const a = comeSuWindows(d.a);
    const { b } = d;
    const windows = primaDifferenza(a, b, true, d.dallaCasella);
    if (!windows) return 'È il testo della pausa di Windows: per confrontare l\'uscita di un programma Windows, scegliere «come su Windows».';
    const soloLF = a[windows.indice] === CR && b[windows.indice] === LF;
    return 'È il testo della pausa di Windows: senza di esso, il tuo coincide con il programma. Scegliere «come su Windows» non basta: ' +
      'la prima differenza sarebbe alla riga ' + windows.riga + ', colonna ' + windows.colonna +
      (soloLF ? ', dove il tuo va a capo con il solo LF e un programma Windows con CR LF.' + (d.dallaCasella ? ' ' + SOLO_LF_DALLA_CASELLA : '') : '.');
  }

  // Both go on, with different characters: which, and why when it can be told.
  function scrivonoAltro(d) {
    const frasi = [d.dove + 'qui il programma scrive ' + nomina(d.a, d.i) + ', il tuo ' + nomina(d.b, d.i) + '.'];
    const perche = perCheAltro(d);
    if (perche) frasi.push(perche);
    return frasi;
  }

  // The blanks (spaces, tabs) at `j` of `x` when a line end or the end follows them: how many.
  function bianchiInFondo(x, j) {
    let k = j;
    while (k < x.length && (x[k] === 32 || x[k] === 9)) k++;
    return k > j && (k === x.length || aCapoIn(x, k)) ? k - j : 0;
  }

  // Why the two write different characters, when it can be told: the line ends of Windows, blanks
  // at a line's end, whole lines missing or added; else null.
  function perCheAltro(d) {
    const { a, b, i } = d;
    if (b[i] === CR && a[i] === LF) {
      return 'Il tuo va a capo con CR LF, come su Windows; il programma con il solo LF.' +
        (d.windows ? '' : ' Per confrontare l\'uscita di un programma Windows, scegliere «come su Windows».');
    }
    if (a[i] === CR && b[i] === LF) {
      return 'Il tuo va a capo con il solo LF; su Windows ogni a capo è CR LF.' +
        (d.dallaCasella ? ' ' + SOLO_LF_DALLA_CASELLA : '');
    }
    const inPiu = aCapoIn(a, i) ? bianchiInFondo(b, i) : 0;
    if (inPiu) return 'Il tuo ha ' + (inPiu === 1 ? 'un carattere bianco' : inPiu + ' caratteri bianchi') + ' in più in fondo alla riga.';
    const mancano = aCapoIn(b, i) ? bianchiInFondo(a, i) : 0;
    if (mancano) return 'Al tuo ' + (mancano === 1 ? 'manca un carattere bianco' : 'mancano ' + mancano + ' caratteri bianchi') + ' in fondo alla riga.';
    return d.rigaFinita ? righeSaltate(a, d.righeA, b, d.righeB, d.riga) : null;
  }

  // When whole lines are missing from one side, or added to it, at line `r` and the rest is the
  // same: what to say of it (at most RIGHE_SALTATE lines are looked for), else null.
  function righeSaltate(a, righeA, b, righeB, r) {
    const coda = (x, righe, k) => x.subarray(k < righe.length ? righe[k] : x.length);
    for (let m = 1; m <= RIGHE_SALTATE; m++) {
      if (r + m <= righeA.length && uguali(coda(a, righeA, r + m), coda(b, righeB, r))) {
        return (m === 1 ? 'Al tuo manca la riga ' + (r + 1) + ' del programma' + citazione(a, righeA[r], righeA[r], fineRiga(a, righeA, r))
          : 'Al tuo mancano ' + m + ' righe del programma, dalla ' + (r + 1) + ' alla ' + (r + m)) + '; dopo, le uscite coincidono.';
      }
      if (r + m <= righeB.length && uguali(coda(b, righeB, r + m), coda(a, righeA, r))) {
        return (m === 1 ? 'Il tuo ha una riga in più, la ' + (r + 1) + citazione(b, righeB[r], righeB[r], fineRiga(b, righeB, r))
          : 'Il tuo ha ' + m + ' righe in più, dalla ' + (r + 1) + ' alla ' + (r + m)) + '; dopo, le uscite coincidono.';
      }
    }
    return null;
  }

  // The comparison of the program's output with the student's: the program's bytes as compared
  // (as on Windows when `windows`), the first difference (null when none) and the verdict's text.
  function confronta(programma, tuo, { windows = false, dallaCasella = false } = {}) {
    const a = windows ? comeSuWindows(programma) : programma;
    const differenza = primaDifferenza(a, tuo, windows, dallaCasella);
    return {
      programma: a, tuo, differenza,
      testo: differenza ? differenza.testo : 'Uguale, byte per byte (' + a.length + ' byte).',
    };
  }

  // ---- The two outputs side by side -----------------------------------------------------------

  // A line shown is a list of pieces { testo, classe, segnato }: `classe` names a sign made visible
  // ('segno', or 'segno riquadrato' for a boxed one; '' for the line's own text), `segnato` marks
  // the first difference. Consecutive pieces of plain text are one.
  function aggiungi(pezzi, testo, classe, segnato) {
    const ultimo = pezzi[pezzi.length - 1];
    if (!classe && !segnato && ultimo && !ultimo.classe && !ultimo.segnato) ultimo.testo += testo;
    else pezzi.push({ testo, classe, segnato });
  }

  // Of a long line, the stretch shown: around the difference (byte `segno`, when in it) or its start.
  function tratto(byte, inizio, contenuto, segno) {
    if (contenuto - inizio <= BYTE_PER_RIGA) return { da: inizio, finoA: contenuto };
    let da = inizio;
    if (segno >= inizio) da = Math.max(inizio, segno - BYTE_PER_RIGA / 2);
    while (da > inizio && (byte[da] & 0xc0) === 0x80) da--;
    return { da, finoA: Math.min(contenuto, da + BYTE_PER_RIGA) };
  }

  // The characters of `byte` from `da` (at column `colonna` of its line) to `finoA`: tabs as
  // arrows to the next stop, blanks from `bianchi` on (those at the line's end) as dots, CR boxed
  // (few fonts have a sign for it), bytes not UTF-8 and control bytes as their code. Gives the
  // column after them.
  function caratteriMostrati(pezzi, byte, da, finoA, bianchi, segno, colonna = 0) {
    for (let i = da; i < finoA;) {
      const c = carattere(byte, i);
      const b = byte[i];
      const segnato = i === segno;
      if (b === 9) {
        const larghezza = TABULAZIONE - (colonna % TABULAZIONE);
        aggiungi(pezzi, '→' + ' '.repeat(larghezza - 1), 'segno', segnato);
        colonna += larghezza;
      } else if (b === 32 && (i >= bianchi || segnato)) {
        aggiungi(pezzi, '·', 'segno', segnato);
        colonna++;
      } else if (b === CR) {
        aggiungi(pezzi, 'CR', 'segno riquadrato', segnato);
        colonna++;
      } else if (c.testo === null || b < 32 || b === 127) {
        aggiungi(pezzi, '⟨' + esadecimale(b) + '⟩', 'segno', segnato);
        colonna += 4;
      } else {
        aggiungi(pezzi, c.testo, '', segnato);
        colonna++;
      }
      i += c.lunghezza;
    }
    return colonna;
  }

  // The line of `byte` from `inizio` to `fine` (after its LF, if any) as shown: its characters, the
  // line end missing at the end of the output said, and the first difference (byte `segno`, when
  // in this line) marked.
  function pezziDiRiga(byte, inizio, fine, segno) {
    const { haFine, contenuto, bianchi } = contenutoDi(byte, inizio, fine);
    const pezzi = [];
    const { da, finoA } = tratto(byte, inizio, contenuto, segno);
    if (da > inizio) aggiungi(pezzi, '[… ' + (da - inizio) + ' byte] ', 'segno', false);
    caratteriMostrati(pezzi, byte, da, finoA, bianchi, segno);
    if (finoA < contenuto) aggiungi(pezzi, ' [… ' + (contenuto - finoA) + ' byte]', 'segno', false);
    if (segno === contenuto) aggiungi(pezzi, haFine ? '↵' : '[fine]', 'segno', true);
    else if (!haFine) aggiungi(pezzi, ' [senza a capo finale]', 'segno', false);
    return pezzi;
  }

  // Both outputs line by line, from a little before the first difference (as primaDifferenza or
  // confronta give it; null when none): the lines in all (`totale`), those shown (from `da` to
  // `fino`, counted from 0) and, for each one shown, its number (from 1), whether it is the
  // difference's, and the pieces of each side (past the end of a side, none, or its end marked
  // where the difference is).
  function affiancate(a, b, differenza) {
    const righeA = inizi(a);
    const righeB = inizi(b);
    const rigaDiversa = differenza ? differenza.riga - 1 : -1;
    const totale = Math.max(righeA.length, righeB.length, rigaDiversa + 1);
    let da = 0;
    if (differenza && rigaDiversa >= RIGHE_MOSTRATE - 20) da = rigaDiversa - RIGHE_MOSTRATE / 2;
    const fino = Math.min(totale, da + RIGHE_MOSTRATE);
    const lato = (byte, righe, r) => {
      const segno = r === rigaDiversa ? differenza.indice : -1;
      if (r < righe.length) return pezziDiRiga(byte, righe[r], fineRiga(byte, righe, r), segno);
      return segno >= 0 ? [{ testo: '[fine]', classe: 'segno', segnato: true }] : [];
    };
    const righe = [];
    for (let r = da; r < fino; r++) {
      righe.push({ numero: r + 1, diversa: r === rigaDiversa, programma: lato(a, righeA, r), tuo: lato(b, righeB, r) });
    }
    return { totale, da, fino, righe };
  }

  const verdetti = {
    PROMPT_PAUSA, PAUSA_WINDOWS, uguali, comeSuWindows, primaDifferenza, confronta, inizi, pezziDiRiga, affiancate,
  };
  if (typeof module === 'object' && module.exports) module.exports = verdetti;
  else globalThis.verdetti = verdetti;
})();
