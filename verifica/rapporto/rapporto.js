// The report's comparisons drawn as the page's "Confronta" panel draws them: for each box of a
// case, the bytes the exercise expects and those the hand-in wrote (base64, in the box's data),
// their first difference (verdetti.js) and the two outputs side by side (confronto.js), the
// difference's line in view. Loaded after nomi.js, verdetti.js and confronto.js.
'use strict';

(function () {
  const byte = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  for (const scatola of document.querySelectorAll('.affiancati[data-atteso]')) {
    const atteso = byte(scatola.dataset.atteso);
    const ottenuto = byte(scatola.dataset.ottenuto);
    const esito = verdetti.confronta(atteso, ottenuto);
    scatola.replaceChildren(Confronto.affianca(esito.programma, ottenuto, esito.differenza));
    Confronto.mettiInVista(scatola);
  }
  document.body.dataset.confronti = 'pronti';
})();
