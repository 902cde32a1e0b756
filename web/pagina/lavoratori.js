// The workers that run the programs and the drawing modules away from the page's own thread, so
// that a long run or a large drawing never stops the page from answering. Each worker is started
// from a Blob URL made of the module's factory, as the script in bin/ loaded on the page defines it
// (window.Programma_<name> or window.Disegno_<name>: its source, with the WebAssembly inside), and
// of one of the two glues below: no fetch, so the page works opened from disk as from a server.
// The WebAssembly is compiled once on the page and handed to each worker of that module.
//
// A program's worker serves one run and ends with it (stopping a run ends it at once). One is kept
// ready for the next run of the program chosen: its module already made, waiting for the run's
// settings.
// A drawing module's worker lives as long as the page and answers requests in order: which exported
// function to call, the input bytes and the numbers that follow them; the answer is the string the
// function returns.
'use strict';

const Lavoratori = (function () {
  // ---- What runs in the workers (their source is taken with toString) ------------------------

  // A program's worker. The page sends {tipo: 'avvia', interattivo, elencoTxt, ingresso}: the
  // settings of the run (web/avvio.js), and "as from a file" the whole input, read from here with
  // no round trip; in the panel each read asks the page ({tipo: 'leggi', quanti}) and sleeps until
  // it answers ({tipo: 'letti', byte}), and the pause too ({tipo: 'pausa'}, then {tipo: 'tasto'}).
  // What the program writes goes to the page in batches (uscitaAPezzi). Then {tipo: 'fine', stato}
  // or {tipo: 'guasto', messaggio}. The functions it calls come before it in the worker's source
  // (AIUTI_PROGRAMMA).
  function collaProgramma(Fabbrica) {
    var uscita = uscitaAPezzi();
    var modulo = { print: function () {}, printErr: function () {}, scriviFlusso: uscita.scrivi };
    var ingresso = ingressoDelProgramma(modulo, uscita);
    modulo.leggiIngresso = ingresso.leggi;
    modulo.attendiTasto = ingresso.attendiTasto;
    var pronto = Fabbrica(modulo);

    onmessage = function (e) {
      var d = e.data;
      if (d.tipo === 'avvia') eseguiProgramma(pronto, modulo, d, uscita, ingresso);
      else if (d.tipo === 'letti') ingresso.letti(d.byte);
      else if (d.tipo === 'tasto') ingresso.tasto();
    };
  }

  // What the program writes, to the page in batches ({tipo: 'uscita', pezzi: [[flusso, byte]...]}):
  // before each wait, at the end, and while it writes, at least every INTERVALLO ms or every PEZZO
  // bytes. `daOra` counts the interval from now: the program starts or goes on after a wait.
  function uscitaAPezzi() {
    var INTERVALLO = 40;
    var PEZZO = 1 << 20;
    var GRANDE = 65536;
    var pezzi = [];
    var inCoda = 0;
    var ultimoInvio = 0;

    function invia() {
      ultimoInvio = performance.now();
      if (pezzi.length === 0) return;
      var uscita = pezzi.map(function (p) { return [p[0], p[1].subarray(0, p[2])]; });
      pezzi = [];
      inCoda = 0;
      postMessage({ tipo: 'uscita', pezzi: uscita }, uscita.map(function (p) { return p[1].buffer; }));
    }
    // Bytes of one stream (a copy of the program's, ours to keep), appended to the last batch of
    // that stream if it has room. A large write, as the console layer makes a full buffer, is a
    // piece of its own as it is: no second copy of a long output.
    function scrivi(flusso, byte) {
      var ultimo = pezzi[pezzi.length - 1];
      if (!ultimo || ultimo[0] !== flusso || ultimo[2] + byte.length > ultimo[1].length) {
        if (byte.length >= GRANDE) {
          pezzi.push([flusso, byte, byte.length]);
          ultimo = null;
        } else {
          ultimo = [flusso, new Uint8Array(GRANDE), 0];
          pezzi.push(ultimo);
        }
      }
      if (ultimo) {
        ultimo[1].set(byte, ultimo[2]);
        ultimo[2] += byte.length;
      }
      inCoda += byte.length;
      if (inCoda >= PEZZO || performance.now() - ultimoInvio >= INTERVALLO) invia();
    }

    return { invia: invia, scrivi: scrivi, daOra: function () { ultimoInvio = performance.now(); } };
  }

  // The program's reads, into the module's memory, and its pause. "As from a file" a read takes
  // the input given at the start (`dai`); in the panel it asks the page and sleeps until `letti`
  // brings the bytes, as the pause until `tasto`. Before each wait the output goes to the page.
  function ingressoDelProgramma(modulo, uscita) {
    var lettura = null;
    var tasto = null;
    var ingresso = null;
    var letti = 0;

    return {
      dai: function (byte) {
        ingresso = byte;
      },
      leggi: function (dove, quanti, risposta) {
        if (ingresso) {
          var n = Math.min(quanti, ingresso.length - letti);
          modulo.HEAPU8.set(ingresso.subarray(letti, letti + n), dove);
          letti += n;
          risposta(n);
          return;
        }
        uscita.invia();
        lettura = { dove: dove, risposta: risposta };
        postMessage({ tipo: 'leggi', quanti: quanti });
      },
      attendiTasto: function (risposta) {
        uscita.invia();
        tasto = risposta;
        postMessage({ tipo: 'pausa' });
      },
      letti: function (byte) {
        var l = lettura;
        lettura = null;
        modulo.HEAPU8.set(byte, l.dove);
        uscita.daOra();
        l.risposta(byte.length);
      },
      tasto: function () {
        var t = tasto;
        tasto = null;
        uscita.daOra();
        t();
      },
    };
  }

  // The run, once the module is made: its settings from the page's message {tipo: 'avvia'}, then
  // the program, then its end after the last of its output.
  function eseguiProgramma(pronto, modulo, avvio, uscita, ingresso) {
    pronto.then(function () {
      modulo.interattivo = avvio.interattivo;
      modulo.elencoTxt = avvio.elencoTxt;
      ingresso.dai(avvio.ingresso);
      uscita.daOra();
      return modulo.esegui();
    }).then(function (stato) {
      uscita.invia();
      postMessage({ tipo: 'fine', stato: stato });
    }, function (errore) {
      uscita.invia();
      postMessage({ tipo: 'guasto', messaggio: String((errore && errore.message) || errore) });
    });
  }

  // What a program's worker has besides its glue.
  const AIUTI_PROGRAMMA = [uscitaAPezzi, ingressoDelProgramma, eseguiProgramma];

  // A drawing module's worker: {numero, funzione, byte, argomenti} calls the module's exported
  // function with the bytes copied into its memory, their count and the numbers given, and
  // answers {numero, risposta} with the string it returns, or {numero, errore}. It says
  // {tipo: 'pronto'} once its module is made.
  function collaDisegno(Fabbrica) {
    var pronto = Fabbrica({ print: function () {}, printErr: function () {} });
    pronto.then(function () { postMessage({ tipo: 'pronto' }); },
      function (e) { postMessage({ tipo: 'guasto', messaggio: String((e && e.message) || e) }); });
    onmessage = function (e) {
      var d = e.data;
      pronto.then(function (m) {
        var p = m._malloc(d.byte.length + 1);
        m.HEAPU8.set(d.byte, p);
        var risposta = m.UTF8ToString(m[d.funzione].apply(null, [p, d.byte.length].concat(d.argomenti)));
        m._free(p);
        postMessage({ numero: d.numero, risposta: risposta });
      }).catch(function (errore) {
        postMessage({ numero: d.numero, errore: String((errore && errore.message) || errore) });
      });
    };
  }

  // What comes first in every worker: the factory is called once the page has sent the module's
  // WebAssembly compiled ({compilato}, or null to let the factory compile it), so that every
  // worker of a module shares one compilation, and the code the engine has optimised for it.
  function avvioComune(Fabbrica, colla) {
    onmessage = function (e) {
      var compilato = e.data.compilato;
      onmessage = null;
      colla(function (modulo) {
        if (compilato) {
          modulo.instantiateWasm = function (importazioni, ricevi) {
            WebAssembly.instantiate(compilato, importazioni).then(function (istanza) { ricevi(istanza, compilato); },
              function (errore) { postMessage({ tipo: 'guasto', messaggio: String((errore && errore.message) || errore) }); });
            return {};
          };
        }
        return Fabbrica(modulo);
      });
    };
  }

  // ---- On the page --------------------------------------------------------------------------

  const script = {};
  function carica(src) {
    if (!script[src]) {
      script[src] = new Promise((fatto, errore) => {
        const s = document.createElement('script');
        s.src = src;
        s.onload = () => fatto();
        s.onerror = () => errore(new Error('impossibile caricare ' + src));
        document.head.appendChild(s);
      });
    }
    return script[src];
  }

  // The WebAssembly inside a factory's source (a single file holds it as a base64 data URL),
  // compiled once for all the workers of that module; null if it is not there to be found.
  function compila(sorgente) {
    const trovato = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(sorgente);
    if (!trovato) return Promise.resolve(null);
    const testo = atob(trovato[1]);
    const byte = new Uint8Array(testo.length);
    for (let i = 0; i < testo.length; i++) byte[i] = testo.charCodeAt(i);
    return WebAssembly.compile(byte).catch(() => null);
  }

  // The Blob URL of a worker: the functions the glue calls (`aiuti`), the factory loaded by
  // bin/<file>.js as window[fabbrica], then the glue; and the module compiled. The factory refers
  // to _scriptDir, which its script sets around it.
  const indirizzi = {};
  function indirizzo(file, fabbrica, colla, aiuti = []) {
    if (!indirizzi[file]) {
      indirizzi[file] = carica('bin/' + file + '.js').then(() => {
        const fonte = window[fabbrica].toString();
        const sorgente = 'var _scriptDir;\n' + aiuti.map((f) => f.toString() + '\n').join('') +
          '(' + avvioComune.toString() + ')((' + fonte + '), (' + colla.toString() + '));\n';
        return compila(fonte).then((compilato) => ({
          url: URL.createObjectURL(new Blob([sorgente], { type: 'text/javascript' })), compilato,
        }));
      });
    }
    return indirizzi[file];
  }
  function lavoratore({ url, compilato }) {
    const w = new Worker(url);
    w.postMessage({ compilato });
    return w;
  }

  // Programs: the worker kept ready for the program chosen, made when it is chosen and after each
  // run (one at a time: a worker kept ready holds its module's memory).
  const pronti = {};
  const opzioni = { riserva: true };
  function nuovo(nome) {
    return indirizzo(nome, 'Programma_' + nome, collaProgramma, AIUTI_PROGRAMMA).then(lavoratore);
  }
  // A worker for a run of `nome`: the one kept ready, or a new one.
  function programma(nome) {
    const pronto = pronti[nome];
    delete pronti[nome];
    return pronto || nuovo(nome);
  }
  function lascia(nome) {
    pronti[nome].then((w) => w.terminate(), () => {});
    delete pronti[nome];
  }
  // Makes the worker kept ready for the next run of `nome`, if there is none, and lets go of the
  // one kept for another program.
  function prepara(nome) {
    for (const altro of Object.keys(pronti)) if (altro !== nome) lascia(altro);
    if (!opzioni.riserva || pronti[nome]) return pronti[nome] || Promise.resolve();
    const pronto = nuovo(nome);
    pronti[nome] = pronto;
    pronto.catch(() => { if (pronti[nome] === pronto) delete pronti[nome]; });
    return pronto;
  }
  // No worker kept ready from now on (when `riserva` is false), for measuring a run that starts a
  // worker of its own.
  function riserva(si) {
    opzioni.riserva = si;
    if (!si) for (const nome of Object.keys(pronti)) lascia(nome);
  }

  // A drawing module's worker, and the requests it has not answered yet. An answer to a request
  // for a function (or for the `chiave` given with it) that has been asked again since then is
  // dropped: its promise gives null.
  class Disegnatore {
    constructor(indirizzo) {
      this.lavoratore = lavoratore(indirizzo);
      this.numero = 0;
      this.inAttesa = new Map();
      this.ultimo = {};
      this.pronto = new Promise((fatto, errore) => {
        this.lavoratore.onmessage = (e) => {
          const d = e.data;
          if (d.tipo === 'pronto') return fatto(this);
          if (d.tipo === 'guasto') return errore(new Error(d.messaggio));
          const richiesta = this.inAttesa.get(d.numero);
          if (!richiesta) return;
          this.inAttesa.delete(d.numero);
          if (d.errore !== undefined) richiesta.errore(new Error(d.errore));
          else richiesta.fatto(this.ultimo[richiesta.chiave] === d.numero ? d.risposta : null);
        };
        this.lavoratore.onerror = (e) => {
          e.preventDefault();
          const guasto = new Error(e.message || 'errore nel modulo del disegno');
          errore(guasto);
          for (const r of this.inAttesa.values()) r.errore(guasto);
          this.inAttesa.clear();
        };
      });
    }

    chiedi(funzione, byte, argomenti, chiave = funzione) {
      const numero = ++this.numero;
      this.ultimo[chiave] = numero;
      return new Promise((fatto, errore) => {
        this.inAttesa.set(numero, { chiave, fatto, errore });
        this.lavoratore.postMessage({ numero, funzione, byte, argomenti });
      });
    }
  }

  const disegnatori = {};
  // The drawing module of `nome`, once its worker has made it: the drawing's worker, or another
  // one for `uso` (the step view's, which must not hold up the drawing).
  function disegnatore(nome, uso = 'disegno') {
    const chiave = uso + ' ' + nome;
    if (!disegnatori[chiave]) {
      disegnatori[chiave] = indirizzo('disegno_' + nome, 'Disegno_' + nome, collaDisegno)
        .then((i) => new Disegnatore(i).pronto);
      disegnatori[chiave].catch(() => delete disegnatori[chiave]);
    }
    return disegnatori[chiave];
  }

  return { carica, programma, prepara, riserva, disegnatore };
})();
