// Appended to each program's module (--post-js): how the page starts the program and learns how it
// ended. The page creates a fresh module for every run and calls esegui(), whose promise gives
// the exit status. main() runs through Asyncify: when it waits for the page it returns early, and
// this emscripten loses the status it returns in the end; so the wait for its real end is
// Asyncify's own, and the runtime is ended here with that status, running the program's exit
// handlers as a native exit does. An explicit exit() ends the runtime itself; both reach onExit.
//
// Before main() starts: standard output and error, also as written through the C library, go to
// the page as bytes, and the working folder /lavoro holds what the page put in Module.elencoTxt
// (the bytes of elenco.txt, the text "cartella" for a folder of that name, or null for no file).
addOnPreRun(function () {
  var flusso = function (numero) {
    return function (byte) {
      if (byte !== null) Module['scriviFlusso'](numero, Uint8Array.of(byte & 255));
    };
  };
  FS.init(function () { return null; }, flusso(1), flusso(2));
  FS.mkdir('/lavoro');
  var dati = Module['elencoTxt'];
  if (dati === 'cartella') FS.mkdir('/lavoro/elenco.txt');
  else if (dati) FS.writeFile('/lavoro/elenco.txt', dati);
  FS.chdir('/lavoro');
});

Module['esegui'] = function () {
  return new Promise(function (fine, errore) {
    Module['onExit'] = fine;
    var rifiuta = function (e) {
      if (!(e instanceof ExitStatus)) errore(e);
    };
    var termina = function (stato) {
      try {
        exit(stato);
      } catch (e) {
        rifiuta(e);
      }
    };
    var stato;
    try {
      stato = Module['_main'](0, 0);
    } catch (e) {
      rifiuta(e);
      return;
    }
    if (Asyncify.currData) Asyncify.whenDone().then(termina, rifiuta);
    else termina(stato);
  });
};
