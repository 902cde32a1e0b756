// The "Confronta" panel: a student's own output for the input in use, pasted in the box or chosen
// as a file, against the standard output of the chosen program for that same input, byte for byte.
// The program's side is the last run "as from a file" that ended, if it was of this program with
// this input (and elenco.txt); otherwise the panel starts one through the page's own button and
// compares when it ends (pagina.js says so with the event 'strutture:fine'). A typed run is never
// taken: its output ends with the pause and follows what was typed, not the input in use.
//
// "Come su Windows" compares with the output a Windows program of the same source saves when its
// output is redirected (prog < dati.txt > uscita.txt): every line end written as CR LF (text
// mode), and at the end what the command interpreter's PAUSE writes to that output, its prompt and
// the line end after the key. The page's own run has no pause "as from a file".
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);

  // The prompt of PAUSE, as the console layer writes it too, and the line end after the key.
  const PROMPT_PAUSA = 'Premere un tasto per continuare . . . ';
  const PAUSA_WINDOWS = PROMPT_PAUSA + '\r\n';
  // Lines of each side shown at most, around the first difference.
  const RIGHE_MOSTRATE = 400;
  // Bytes of a line shown at most: of a longer one, those around the difference.
  const BYTE_PER_RIGA = 4000;
  // Columns of a tab stop, for the tabs made visible.
  const TABULAZIONE = 8;
  const LF = 10;
  const CR = 13;

  const codifica = new TextEncoder();
  const decodifica = new TextDecoder('utf-8');

  // ---- Bytes -------------------------------------------------------------------------------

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
  const esadecimale = (b) => b.toString(16).toUpperCase().padStart(2, '0');

  // A character as the verdict names it.
  function nomina(byte, i) {
    if (i >= byte.length) return null;
    const c = carattere(byte, i);
    const b = byte[i];
    if (c.testo === null) return 'il byte 0x' + esadecimale(b) + ' (che non è un carattere UTF-8)';
    if (b === 9) return 'una tabulazione';
    if (b === 32) return 'uno spazio';
    if (b === LF) return 'un a capo (LF)';
    if (b === CR) return 'un ritorno carrello (CR)';
    if (b < 32 || b === 127) return 'il carattere di controllo 0x' + esadecimale(b);
    const codici = c.lunghezza > 1 ? ' (' + Array.from(byte.subarray(i, i + c.lunghezza), esadecimale).join(' ') + ')' : '';
    if (/^\p{L}$/u.test(c.testo)) return 'la lettera «' + c.testo + '»' + codici;
    if (/^[0-9]$/.test(c.testo)) return 'la cifra «' + c.testo + '»';
    return 'il carattere «' + c.testo + '»' + codici;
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
  // A line's text for a verdict, cut when long.
  function citazione(byte, inizio, fine) {
    let testo = decodifica.decode(byte.subarray(inizio, fine)).replace(/\r?\n$/, '');
    if (testo.length > 60) testo = testo.slice(0, 60) + '…';
    return '«' + testo + '»';
  }
  function righeIn(n) {
    return n === 1 ? 'una riga' : n + ' righe';
  }

  // ---- The verdict ---------------------------------------------------------------------------

  // Where `a` (the program's) and `b` (the student's) first differ, and what to say of it; null
  // when they are the same bytes. `windows`: `a` is as on Windows; `dallaCasella`: `b` is the box's
  // text, which has no CR.
  function primaDifferenza(a, b, windows, dallaCasella) {
    const n = Math.min(a.length, b.length);
    let i = 0;
    while (i < n && a[i] === b[i]) i++;
    if (i === a.length && i === b.length) return null;
    // Back to the start of the character the difference falls in (the bytes before are the same).
    for (let k = 0; k < 3 && i > 0 && ((a[i] & 0xc0) === 0x80 || (b[i] & 0xc0) === 0x80); k++) i--;
    const righeA = inizi(a);
    const righeB = inizi(b);
    let riga = 0;
    for (let k = 0; k < i; k++) if (a[k] === LF) riga++;
    const inizioRiga = riga < righeA.length ? righeA[riga] : a.length;
    let colonna = 1;
    for (let k = inizioRiga; k < i; k++) if ((a[k] & 0xc0) !== 0x80) colonna++;
    const dove = 'Riga ' + (riga + 1) + ', colonna ' + colonna + ': ';
    const aCapo = windows ? 'un a capo (CR LF)' : 'un a capo (LF)';
    const rigaFinita = i === 0 || a[i - 1] === LF;
    const frasi = [];
    const restoA = a.subarray(i);
    const restoB = b.subarray(i);
    const soloAcapo = (resto) => (resto.length === 1 && resto[0] === LF) || (resto.length === 2 && resto[0] === CR && resto[1] === LF);
    if (i === b.length) {
      // The student's output ends here, the program's goes on.
      if (b.length === 0) frasi.push('Il tuo è vuoto: il programma scrive ' + a.length + ' byte.');
      else if (soloAcapo(restoA)) frasi.push(dove + 'manca l\'a capo finale: il programma finisce l\'ultima riga con ' + aCapo + ', il tuo no.');
      else if (windows && decodifica.decode(restoA) === PAUSA_WINDOWS) {
        frasi.push(dove + 'manca il testo della pausa in fondo: il programma, su Windows, finisce con «' + PROMPT_PAUSA + '» e un a capo (CR LF).');
      } else if (rigaFinita) {
        const mancano = righeA.length - riga;
        frasi.push(dove + 'al tuo ' + (mancano === 1 ? 'manca l\'ultima riga' : 'mancano le ultime ' + mancano + ' righe') +
          ' del programma, dalla riga ' + (riga + 1) + ': ' + citazione(a, inizioRiga, fineRiga(a, righeA, riga)) + '.');
      } else {
        frasi.push(dove + 'il tuo finisce a metà della riga; il programma continua con ' + nomina(a, i) + ': ' +
          citazione(a, i, fineRiga(a, righeA, riga)) + '.');
      }
    } else if (i === a.length) {
      // The program's output ends here, the student's goes on.
      if (soloAcapo(restoB)) frasi.push(dove + 'il tuo ha un a capo finale in più: il programma non va a capo alla fine dell\'ultima riga.');
      else if (rigaFinita) {
        const inPiu = righeB.length - rigaDi(righeB, i);
        frasi.push(dove + 'il tuo ha ' + righeIn(inPiu) + ' in più in fondo, dalla riga ' + (riga + 1) + ': ' +
          citazione(b, i, fineRiga(b, righeB, rigaDi(righeB, i))) + '.');
        if (!windows && decodifica.decode(restoB).replace(/\r?\n$/, '') === PROMPT_PAUSA) {
          frasi.push('È il testo della pausa di Windows: per confrontare l\'uscita di un programma Windows, scegliere «come su Windows».');
        }
      } else {
        frasi.push(dove + 'il tuo continua la riga con ' + nomina(b, i) + ', dove il programma finisce: ' +
          citazione(b, i, fineRiga(b, righeB, rigaDi(righeB, i))) + '.');
      }
    } else {
      frasi.push(dove + 'qui il programma scrive ' + nomina(a, i) + ', il tuo ' + nomina(b, i) + '.');
      const fineA = a[i] === LF || (a[i] === CR && a[i + 1] === LF);
      const fineB = b[i] === LF || (b[i] === CR && b[i + 1] === LF);
      const spazi = (x, j) => {
        let k = j;
        while (k < x.length && (x[k] === 32 || x[k] === 9)) k++;
        return k > j && (k === x.length || x[k] === LF || (x[k] === CR && x[k + 1] === LF)) ? k - j : 0;
      };
      if (b[i] === CR && a[i] === LF) {
        frasi.push('Il tuo va a capo con CR LF, come su Windows; il programma con il solo LF.' +
          (windows ? '' : ' Per confrontare l\'uscita di un programma Windows, scegliere «come su Windows».'));
      } else if (a[i] === CR && b[i] === LF) {
        frasi.push('Il tuo va a capo con il solo LF; su Windows ogni a capo è CR LF.' +
          (dallaCasella ? ' La casella dà solo a capo LF: per confrontare i CR, scegliere il file salvato.' : ''));
      } else if (fineA && spazi(b, i)) {
        frasi.push('Il tuo ha ' + (spazi(b, i) === 1 ? 'un carattere bianco' : spazi(b, i) + ' caratteri bianchi') + ' in più in fondo alla riga.');
      } else if (fineB && spazi(a, i)) {
        frasi.push('Al tuo ' + (spazi(a, i) === 1 ? 'manca un carattere bianco' : 'mancano ' + spazi(a, i) + ' caratteri bianchi') + ' in fondo alla riga.');
      } else if (rigaFinita) {
        const righe = righeSaltate(a, righeA, b, righeB, riga);
        if (righe) frasi.push(righe);
      }
    }
    return { indice: i, riga, testo: frasi.join(' ') };
  }

  // When whole lines are missing from one side, or added to it, at line `r` and the rest is the
  // same: what to say of it (at most 50 lines are looked for), else null.
  function righeSaltate(a, righeA, b, righeB, r) {
    const coda = (x, righe, k) => x.subarray(k < righe.length ? righe[k] : x.length);
    for (let m = 1; m <= 50; m++) {
      if (r + m <= righeA.length && uguali(coda(a, righeA, r + m), coda(b, righeB, r))) {
        return (m === 1 ? 'Al tuo manca la riga ' + (r + 1) + ' del programma: ' + citazione(a, righeA[r], fineRiga(a, righeA, r))
          : 'Al tuo mancano ' + m + ' righe del programma, dalla ' + (r + 1) + ' alla ' + (r + m)) + '; dopo, le uscite coincidono.';
      }
      if (r + m <= righeB.length && uguali(coda(b, righeB, r + m), coda(a, righeA, r))) {
        return (m === 1 ? 'Il tuo ha una riga in più, la ' + (r + 1) + ': ' + citazione(b, righeB[r], fineRiga(b, righeB, r))
          : 'Il tuo ha ' + m + ' righe in più, dalla ' + (r + 1) + ' alla ' + (r + m)) + '; dopo, le uscite coincidono.';
      }
    }
    return null;
  }

  // ---- The two outputs side by side -----------------------------------------------------------

  // One line's cell: tabs, blanks at the line's end, CR (a boxed "CR": few fonts have a sign for
  // it) and other control bytes made visible, the line end missing at the end of the output said,
  // and the first difference (byte `segno`, when in this line) marked.
  function cella(byte, inizio, fine, segno) {
    const td = document.createElement('td');
    const haFine = fine > inizio && byte[fine - 1] === LF;
    const contenuto = haFine ? fine - 1 : fine;
    // Blanks up to the line end (or to a CR just before it) are blanks at the line end.
    let bianchi = contenuto;
    if (bianchi > inizio && byte[bianchi - 1] === CR) bianchi--;
    while (bianchi > inizio && (byte[bianchi - 1] === 32 || byte[bianchi - 1] === 9)) bianchi--;
    let colonna = 0;
    let testo = '';
    const versa = () => {
      if (testo) td.appendChild(document.createTextNode(testo));
      testo = '';
    };
    const aggiungi = (mostrato, visibile, segnato, classe = 'segno') => {
      if (!visibile && !segnato) {
        testo += mostrato;
        return;
      }
      versa();
      const e = document.createElement(segnato ? 'mark' : 'span');
      if (visibile) e.className = classe;
      e.textContent = mostrato;
      td.appendChild(e);
    };
    // Of a long line, a stretch around the difference (or its start) is shown.
    let da = inizio;
    let finoA = contenuto;
    if (contenuto - inizio > BYTE_PER_RIGA) {
      if (segno >= inizio) da = Math.max(inizio, segno - BYTE_PER_RIGA / 2);
      while (da > inizio && (byte[da] & 0xc0) === 0x80) da--;
      finoA = Math.min(contenuto, da + BYTE_PER_RIGA);
      if (da > inizio) aggiungi('[… ' + (da - inizio) + ' byte] ', true, false);
    }
    for (let i = da; i < finoA;) {
      const c = carattere(byte, i);
      const b = byte[i];
      const segnato = i === segno;
      if (b === 9) {
        const larghezza = TABULAZIONE - (colonna % TABULAZIONE);
        aggiungi('→' + ' '.repeat(larghezza - 1), true, segnato);
        colonna += larghezza;
      } else if (b === 32 && (i >= bianchi || segnato)) {
        aggiungi('·', true, segnato);
        colonna++;
      } else if (b === CR) {
        aggiungi('CR', true, segnato, 'segno riquadrato');
        colonna++;
      } else if (c.testo === null || b < 32 || b === 127) {
        aggiungi('⟨' + esadecimale(b) + '⟩', true, segnato);
        colonna += 4;
      } else {
        aggiungi(c.testo, false, segnato);
        colonna++;
      }
      i += c.lunghezza;
    }
    if (finoA < contenuto) aggiungi(' [… ' + (contenuto - finoA) + ' byte]', true, false);
    if (segno === contenuto) aggiungi(haFine ? '↵' : '[fine]', true, true);
    else if (!haFine) aggiungi(' [senza a capo finale]', true, false);
    versa();
    return td;
  }

  // The table of both outputs, line by line, from a little before the first difference.
  function affianca(a, b, differenza) {
    const righeA = inizi(a);
    const righeB = inizi(b);
    const totale = Math.max(righeA.length, righeB.length, differenza ? differenza.riga + 1 : 0);
    let da = 0;
    if (differenza && differenza.riga >= RIGHE_MOSTRATE - 20) da = differenza.riga - RIGHE_MOSTRATE / 2;
    const fino = Math.min(totale, da + RIGHE_MOSTRATE);
    const tabella = document.createElement('table');
    const titolo = tabella.createCaption();
    titolo.textContent = 'Righe ' + (totale === 0 ? 0 : da + 1) + '–' + fino + ' di ' + totale +
      ': a sinistra il programma, a destra il tuo' + (differenza ? '; la prima differenza è evidenziata.' : '.');
    const intestazione = tabella.createTHead().insertRow();
    for (const t of ['Riga', 'Il programma', 'Il tuo']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = t;
      intestazione.appendChild(th);
    }
    const corpo = tabella.createTBody();
    const lato = (byte, righe, r) => {
      const segno = differenza && r === differenza.riga ? differenza.indice : -1;
      if (r < righe.length) return cella(byte, righe[r], fineRiga(byte, righe, r), segno);
      // Past the end of this side: its end is marked where the difference is.
      const td = document.createElement('td');
      if (segno >= 0) {
        const m = td.appendChild(document.createElement('mark'));
        m.className = 'segno';
        m.textContent = '[fine]';
      }
      return td;
    };
    for (let r = da; r < fino; r++) {
      const tr = corpo.insertRow();
      if (differenza && r === differenza.riga) tr.className = 'diversa';
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = String(r + 1);
      tr.appendChild(th);
      tr.appendChild(lato(a, righeA, r));
      tr.appendChild(lato(b, righeB, r));
    }
    return tabella;
  }

  // ---- The panel ---------------------------------------------------------------------------

  // The last run that ended (of one "as from a file", its input and output too); and the
  // comparison waiting for the run it started.
  let ultima = null;
  let inAttesa = null;
  // The student's file, when chosen (its bytes as they are).
  let scelto = null;
  let mostrati = 0;

  function descriviIngresso(nome, esecuzione) {
    if (nome !== 'elenco') return 'ingresso di ' + esecuzione.ingresso().length + ' byte';
    const e = esecuzione.elenco;
    if (e === null) return 'senza elenco.txt';
    if (e === 'cartella') return 'con una cartella di nome elenco.txt';
    return 'con un elenco.txt di ' + e.length + ' byte';
  }

  function stessoIngresso(esecuzione, nome, inUso) {
    return esecuzione.nome === nome && !esecuzione.interattivo &&
      (nome === 'elenco' ? uguali(esecuzione.elenco, inUso.elenco) : uguali(esecuzione.ingresso(), inUso.ingresso));
  }

  function ilTuo() {
    return scelto ? scelto.byte : codifica.encode($('uscita-propria').value);
  }

  function mostra(esecuzione, avviata, perche) {
    const windows = $('come-windows').checked;
    const nome = esecuzione.nome;
    const a = windows ? comeSuWindows(esecuzione.uscita()) : esecuzione.uscita();
    const b = ilTuo();
    let quale = (avviata ? 'Confronto con l\'uscita standard di un\'esecuzione di ' + nome + ' come da file avviata ora (' :
      'Confronto con l\'uscita standard dell\'ultima esecuzione di ' + nome + ' come da file, con l\'ingresso in uso (') +
      descriviIngresso(nome, esecuzione) + '), terminata ' +
      (esecuzione.guasto ? 'in modo anomalo' : 'con stato di uscita ' + (esecuzione.stato & 255)) + '.';
    if (perche) quale += ' ' + perche;
    if (esecuzione.troncato) quale += ' Il programma ha scritto più di quanto la pagina conserva: il confronto è con la parte conservata.';
    if (windows) quale += ' Come su Windows: ogni a capo del programma come CR LF e, in fondo, il testo della pausa con il suo a capo.';
    quale += ' Il tuo: ' + (scelto ? 'il file ' + scelto.nome : 'il testo della casella') + ', ' + b.length + ' byte.';
    const differenza = primaDifferenza(a, b, windows, !scelto);
    $('esecuzione-confrontata').textContent = quale;
    $('verdetto').textContent = differenza ? differenza.testo : 'Uguale, byte per byte (' + a.length + ' byte).';
    $('verdetto').className = differenza ? 'diverso' : 'uguale';
    const affiancati = $('affiancati');
    affiancati.replaceChildren(affianca(a, b, differenza));
    affiancati.hidden = false;
    $('esito-confronto').dataset.confronti = String(++mostrati);
  }

  function confronta() {
    const nome = $('programma').value;
    const inUso = window.strutture.ingressoInUso();
    if (ultima && stessoIngresso(ultima, nome, inUso)) {
      inAttesa = null;
      mostra(ultima, false, '');
      return;
    }
    let perche = 'Nessuna esecuzione come da file era ancora finita.';
    if (ultima && ultima.nome !== nome) perche = 'L\'ultima esecuzione finita era di ' + ultima.nome + '.';
    else if (ultima && ultima.interattivo) perche = 'L\'ultima esecuzione finita era nel terminale: la sua uscita segue ciò che è stato digitato e finisce con la pausa.';
    else if (ultima) perche = 'L\'ultima esecuzione finita aveva un altro ' + (nome === 'elenco' ? 'elenco.txt' : 'ingresso') + '.';
    inAttesa = { nome, inUso, perche };
    $('esecuzione-confrontata').textContent = '';
    $('affiancati').hidden = true;
    $('verdetto').className = '';
    $('verdetto').textContent = 'Avviata un\'esecuzione di ' + nome + ' come da file con l\'ingresso in uso: il confronto appare quando finisce.';
    $('avvia-file').click();
  }

  window.addEventListener('strutture:fine', (evento) => {
    const d = evento.detail;
    if (d.interattivo) {
      ultima = { nome: d.nome, interattivo: true };
    } else {
      // The run's input and output, joined the first time a comparison needs them.
      const unaVolta = (dai) => {
        let dato = null;
        return () => (dato === null ? (dato = dai()) : dato);
      };
      ultima = {
        nome: d.nome, interattivo: false, ingresso: unaVolta(d.ingresso), elenco: d.elenco,
        uscita: unaVolta(d.uscita), troncato: d.troncato, stato: d.stato, guasto: d.guasto,
      };
    }
    if (!inAttesa) return;
    const attesa = inAttesa;
    inAttesa = null;
    if (stessoIngresso(ultima, attesa.nome, attesa.inUso)) mostra(ultima, true, attesa.perche);
    else $('verdetto').textContent = 'Confronto non fatto: nel frattempo è stata avviata un\'altra esecuzione. Premere di nuovo «Confronta».';
  });

  $('confronta').addEventListener('click', confronta);
  $('file-uscita-propria').addEventListener('change', () => {
    const file = $('file-uscita-propria').files[0];
    if (!file) return;
    file.arrayBuffer().then((b) => {
      scelto = { byte: new Uint8Array(b), nome: file.name };
      $('nota-uscita-propria').textContent = 'In uso il file ' + file.name + ' (' + b.byteLength + ' byte), preso così com\'è.';
    });
  });
  // Editing the box after choosing a file goes back to the box's text, as for the input.
  $('uscita-propria').addEventListener('input', () => {
    if (!scelto) return;
    $('nota-uscita-propria').textContent = 'Il file ' + scelto.nome + ' non è più in uso: la casella è stata modificata e ora si usa il suo testo.';
    scelto = null;
    $('file-uscita-propria').value = '';
  });
})();
