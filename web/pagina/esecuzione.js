// One run of a program: started typed in the panel or "as from a file", the lines typed sent to
// it, the pause, "Interrompi" and "Nuova prova"; the drawing redrawn after each line.
//
// Needs: Pagina ($, misure, unisci, codifica), and when called Pagina.terminale (the panel and the
// status line), Pagina.ridisegno (the drawing), Pagina.raccordo (the run's end told to the page's
// other panels) and Pagina.programmi (the input "as from a file" and elenco.txt). Provides:
// Pagina.esecuzione, with corrente (the run last started), mostrata (the run the panel and the
// drawing show), avvia, ferma and nuovaProva; and the keys of the line field and of the pause.
'use strict';

Pagina.esecuzione = (function () {
  const { $, misure, unisci, codifica } = Pagina;

  // Bytes kept of each stream of a run: past them the run goes on.
  const LIMITE_CATTURA = 64 * 1024 * 1024;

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
      // Stopped with "Interrompi": what the program had done is not known beyond its output.
      this.interrotta = false;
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
      Pagina.terminale.stato('In esecuzione: ' + this.nome + (this.interattivo ? ' nel terminale' : ' come da file') + '.');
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

    // The program waits for the student, with `testo` in the status line: the panel shows all it
    // wrote, the live region reads it, and the line field takes the keys.
    attendiStudente(testo) {
      Pagina.terminale.aggiorna();
      Pagina.terminale.annuncia();
      this.segnaAttesa();
      Pagina.terminale.stato(testo);
      abilitaRiga(true);
    }

    leggi(quanti, risposta) {
      this.attesa = { quanti, risposta };
      this.servi();
      if (this.attesa && corrente === this) this.attendiStudente('In attesa di una riga (Invio per inviarla, Ctrl-D su riga vuota per finire).');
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
      if (corrente === this) Pagina.terminale.scrivi(flusso, byte);
    }

    attendiTasto(risposta) {
      this.coda = [];
      this.pausa = risposta;
      this.attendiStudente('Pausa: premere un tasto per continuare.');
    }

    tasto() {
      const risposta = this.pausa;
      this.pausa = null;
      abilitaRiga(false);
      Pagina.terminale.stato('In esecuzione: ' + this.nome + '.');
      risposta();
    }

    invia(testo, eco) {
      const byte = codifica.encode(testo);
      Pagina.terminale.mostra(eco, 'eco');
      if (byte.length > 0) {
        this.coda.push(byte);
        if (!this.chiuso) this.dato.push(byte);
      }
      this.servi();
      Pagina.ridisegno.ridisegna();
    }

    chiudiIngresso() {
      this.chiuso = true;
      this.fineInAttesa = true;
      this.servi();
      Pagina.ridisegno.ridisegna();
    }

    termina(statoUscita, guasto) {
      this.finito = true;
      this.statoUscita = statoUscita;
      this.guasto = guasto;
      this.segnaAttesa();
      if (corrente !== this) return;
      Pagina.terminale.finisci();
      Pagina.terminale.aggiorna();
      Pagina.terminale.annuncia();
      abilitaRiga(false);
      $('ferma').disabled = true;
      fuocoAlProssimo(this.interattivo);
      if (guasto) Pagina.terminale.stato('Programma terminato in modo anomalo: ' + (guasto.message || guasto) + '.');
      else Pagina.terminale.stato('Programma terminato: stato di uscita ' + (statoUscita & 255) + '.');
      // A run "as from a file" was drawn, with its steps, when it started, on the whole input: its
      // end changes neither, but for the steps of what the program does after its end, shown
      // now; drawing them again would only take the drawing module's worker and the page's
      // thread once more.
      if (this.interattivo) Pagina.ridisegno.ridisegna();
      else Pagina.ridisegno.finita(this);
      Pagina.raccordo.fine(this);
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
    Pagina.terminale.pulisci();
    const ingresso = interattivo || nome === 'elenco' ? (interattivo ? null : new Uint8Array(0)) : Pagina.programmi.ingressoDaFile();
    if (corrente && !corrente.finito) corrente.chiudi();
    corrente = new Esecuzione(nome, interattivo, ingresso, nome === 'elenco' ? Pagina.programmi.datiElenco() : null);
    mostrata = corrente;
    $('ferma').disabled = false;
    Pagina.terminale.stato('Avvio di ' + nome + '…');
    Pagina.ridisegno.ridisegna();
    corrente.avvia().catch((e) => {
      Pagina.terminale.stato('Impossibile avviare il programma: ' + e.message + '.');
    });
  }

  // Ends the run going on, if any, at once, as Ctrl-C on a terminal (what the program had written
  // and not yet sent to the page is lost), with `testo` in the status line. Redrawn, the drawing
  // and the steps show nothing of it (ridisegno.js).
  function ferma(testo = 'Programma interrotto.') {
    if (!corrente || corrente.finito) return;
    corrente.chiudi();
    Lavoratori.prepara($('programma').value).catch(() => {});
    corrente.finito = true;
    corrente.interrotta = true;
    abilitaRiga(false);
    $('ferma').disabled = true;
    fuocoAlProssimo(corrente.interattivo);
    Pagina.terminale.stato(testo);
  }

  // Empties the panel and the drawing: see `mostrata`. A run still going on is ended first, and
  // the status line says why.
  function nuovaProva(perche) {
    if (corrente && !corrente.finito) ferma('Esecuzione di ' + corrente.nome + ' interrotta: ' + perche + '.');
    else Pagina.terminale.stato(perche.charAt(0).toUpperCase() + perche.slice(1) + ': terminale e disegno vuoti.');
    mostrata = null;
    Pagina.terminale.pulisci();
  }

  $('avvia').addEventListener('click', () => avvia(true));
  $('avvia-file').addEventListener('click', () => avvia(false));
  $('ferma').addEventListener('click', () => {
    ferma();
    Pagina.ridisegno.ridisegna();
  });
  $('nuova-prova').addEventListener('click', () => {
    nuovaProva('nuova prova');
    Pagina.ridisegno.ridisegna();
  });

  // Keys that do not end the pause: Tab and Shift-Tab move the focus, here as everywhere else on
  // the page, and a modifier is no key on its own.
  const NON_FINISCONO_LA_PAUSA = ['Tab', 'Shift', 'Control', 'Alt', 'Meta', 'CapsLock'];

  $('riga').addEventListener('keydown', (e) => {
    if (!corrente || corrente.finito) return;
    if (corrente.pausa) {
      if (NON_FINISCONO_LA_PAUSA.includes(e.key)) return;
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
    if (NON_FINISCONO_LA_PAUSA.includes(e.key)) return;
    e.preventDefault();
    corrente.tasto();
  });

  return {
    get corrente() {
      return corrente;
    },
    get mostrata() {
      return mostrata;
    },
    avvia,
    ferma,
    nuovaProva,
  };
})();
