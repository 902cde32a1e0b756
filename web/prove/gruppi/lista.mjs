// The group `lista`: the program list's names whole at a narrow and at wide viewports.
import { apri } from '../comune/pagina.mjs';
import { verifica } from '../comune/verifiche.mjs';

// The program list at a narrow and at wide viewports: each program's name, written in the
// list's own font, fits in the closed list beside its arrow (taken as FRECCIA px), and the list and
// the chosen program's description stay within the page.
const FRECCIA = 28;
export default async function gruppoLista(url) {
  for (const larghezza of [420, 720, 1200, 1920]) {
    const pagina = await apri(url);
    try {
      await pagina.setViewport({ width: larghezza, height: 800 });
      const difetti = [];
      const misurate = await pagina.evaluate((freccia) => {
        const lista = document.getElementById('programma');
        const stile = getComputedStyle(lista);
        const posto = lista.clientWidth - parseFloat(stile.paddingLeft) - parseFloat(stile.paddingRight) - freccia;
        const prova = document.body.appendChild(document.createElement('span'));
        prova.style.cssText = 'position:absolute;visibility:hidden;white-space:pre';
        prova.style.font = stile.font;
        const nomi = [...lista.options].map((o) => {
          prova.textContent = o.text;
          return { testo: o.text, larga: prova.getBoundingClientRect().width };
        });
        prova.remove();
        const pagina = document.documentElement.clientWidth;
        const descrizione = document.getElementById('descrizione-programma');
        return {
          posto, nomi, fuori: lista.getBoundingClientRect().right > pagina,
          descrizione: descrizione ? { testo: descrizione.textContent, oltre: descrizione.scrollWidth > descrizione.clientWidth } : null,
        };
      }, FRECCIA);
      for (const n of misurate.nomi) {
        if (n.larga > misurate.posto) difetti.push(JSON.stringify(n.testo) + ' largo ' + Math.ceil(n.larga) + ' px, nella lista ' + Math.floor(misurate.posto) + ' px');
      }
      if (misurate.fuori) difetti.push('la lista esce dalla pagina');
      if (misurate.descrizione && misurate.descrizione.oltre) difetti.push('la descrizione del programma esce dal suo riquadro');
      verifica('lista dei programmi a ' + larghezza + ' px', difetti);
    } finally {
      await pagina.close();
    }
  }
}
