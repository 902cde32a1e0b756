// Appended to each program's module (--post-js): how the page starts the program and learns how it
// ended. Every run has a fresh module, made in a worker of its own before the run is asked for
// (web/pagina/lavoratori.js), which calls esegui() once the run's settings are on the module: its
// promise gives the exit status. main() runs through Asyncify: when it waits for the page it
// returns early, and this emscripten loses the status it returns in the end; so the wait for its
// real end is Asyncify's own, and the program is ended here with that status through the C
// library's exit (console/sistema_web.cpp), which runs the program's exit handlers as a native
// exit does. An explicit exit() takes the same way; both reach onExit with the status.
//
// Before main() starts: standard output and error, also as written through the C library, go to
// the page as bytes, and the working folder /lavoro holds what the page put in Module.elencoTxt
// (the bytes of elenco.txt, the text "cartella" for a folder of that name, or null for no file),
// written there by esegui(), once the page has said it.
addOnPreRun(function () {
  var flusso = function (numero) {
    return function (byte) {
      if (byte !== null) Module['scriviFlusso'](numero, Uint8Array.of(byte & 255));
    };
  };
  FS.init(function () { return null; }, flusso(1), flusso(2));
  FS.mkdir('/lavoro');
  FS.chdir('/lavoro');
});

function preparaElenco() {
  var dati = Module['elencoTxt'];
  if (dati === 'cartella') FS.mkdir('/lavoro/elenco.txt');
  else if (dati) FS.writeFile('/lavoro/elenco.txt', dati);
}

// Each wait keeps the program's stack in a block of memory; emscripten takes a new one from malloc
// for every wait and frees it after. When the program's memory has run out there would be none
// for the pause that follows, so one block is taken here, at the start, and serves every wait.
function riservaPerLeAttese() {
  var riserva = _malloc(12 + Asyncify.StackSize);
  Asyncify.allocateData = function () {
    Asyncify.setDataHeader(riserva, riserva + 12, Asyncify.StackSize);
    Asyncify.setDataRewindFunc(riserva);
    return riserva;
  };
  _free(0);  // emscripten's _free replaces itself with the module's function at its first call
  var libera = _free;
  _free = function (indirizzo) {
    if (indirizzo !== riserva) libera(indirizzo);
  };
}

Module['esegui'] = function () {
  preparaElenco();
  riservaPerLeAttese();
  return new Promise(function (fine, errore) {
    Module['onExit'] = fine;
    var rifiuta = function (e) {
      if (!(e instanceof ExitStatus)) errore(e);
    };
    // Calls a function of the module that may wait for the page, and `poi` with what it returns
    // once it has really returned.
    var esegui = function (funzione, argomenti, poi) {
      var risultato;
      try {
        risultato = funzione.apply(null, argomenti);
      } catch (e) {
        rifiuta(e);
        return;
      }
      if (Asyncify.currData) Asyncify.whenDone().then(poi, rifiuta);
      else poi(risultato);
    };
    // The C library's exit: the exit handlers may wait for the page too; it never returns.
    var termina = function (stato) {
      esegui(Module['___wrap_exit'], [stato], function () {});
    };
    esegui(Module['_main'], [0, 0], termina);
  });
};
