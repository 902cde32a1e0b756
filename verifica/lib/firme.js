// What the exercise names: the four programs, the pieces each is made of (its class, its services,
// its dialogue), the operations of each piece with the signature the exercise gives them, the
// files the model's flat sources hold for each piece, and the words that tell a student's file
// for what it declares.
'use strict';

const PROGRAMMI = ['filvara', 'main', 'magazzino', 'elenco'];

// The class each program is built on.
const CLASSE = { filvara: 'ccoda', main: 'alberobin', magazzino: 'alberobin', elenco: 'clista' };

// The signatures, as the exercise gives them, of each class's and each program's services.
const FIRME = {
  ccoda: {
    creacoda: 'void creacoda()', codavuota: 'boolean codavuota()', leggicoda: 'int32_t leggicoda()',
    fuoricoda: 'void fuoricoda()', incoda: 'void incoda(int32_t)',
    'operator=': 'ccoda& operator=(ccoda&)', ccoda: 'ccoda(); ccoda(ccoda&)', '~ccoda': '~ccoda()',
  },
  alberobin: {
    creabinalbero: 'void creabinalbero()', binalberovuoto: 'boolean binalberovuoto() const',
    binradice: 'nodo binradice() const', binpadre: 'nodo binpadre(nodo) const',
    figliosinistro: 'nodo figliosinistro(nodo) const', figliodestro: 'nodo figliodestro(nodo) const',
    sinistrovuoto: 'boolean sinistrovuoto(nodo) const', destrovuoto: 'boolean destrovuoto(nodo) const',
    legginodo: 'tipoelem legginodo(nodo) const', scrivinodo: 'void scrivinodo(tipoelem, nodo)',
    insbinradice: 'void insbinradice(nodo)', insfigliosinistro: 'void insfigliosinistro(nodo)',
    insfigliodestro: 'void insfigliodestro(nodo)', cancsottobinalbero: 'void cancsottobinalbero(nodo)',
  },
  clista: {
    crealista: 'void crealista()', listavuota: 'boolean listavuota() const',
    finelista: 'boolean finelista(pos) const', primolista: 'pos primolista() const',
    succlista: 'pos succlista(pos) const', predlista: 'pos predlista(pos) const',
    leggilista: 'tipoelem leggilista(pos) const', scrivilista: 'void scrivilista(tipoelem, pos)',
    inslista: 'void inslista(tipoelem, pos)', canclista: 'void canclista(pos)',
  },
  servizi_filvara: { acquisiscicoda: 'void acquisiscicoda(ccoda&)', visualizzacoda: 'void visualizzacoda(ccoda)' },
  servizi_main: {
    inseriscivalore: 'void inseriscivalore(int32_t, nodo, alberobin&)', preordine: 'void preordine(nodo, alberobin&)',
    ricerca: 'boolean ricerca(int32_t, nodo, alberobin&)', profondita: 'int32_t profondita(nodo, alberobin&)',
    sommapercorso: 'int32_t sommapercorso(int32_t, nodo, alberobin&)',
    profonditaelemento: 'int32_t profonditaelemento(int32_t, nodo, alberobin&)',
  },
  servizi_magazzino: {
    scriviquantita: 'void scriviquantita(int16_t, nodo)', leggiquantita: 'int16_t leggiquantita(nodo)',
    inserisci: 'void inserisci(int16_t, int16_t, nodo, alberobin&)',
    ricercaquantita: 'int16_t ricercaquantita(int16_t, nodo, alberobin&)',
  },
  servizi_elenco: {
    acquisisci: 'void acquisisci(clista&)', epurazione: 'void epurazione(clista&)',
    trasferisci: 'void trasferisci(fstream&, clista&)', ordine_inverso: 'void ordine_inverso(clista&, clista&)',
    stampa: 'void stampa(const clista&)',
  },
};

// The services that tell a program's file apart (elenco's acquisisci is left out: magazzino's
// model names a function so too).
const SEGNI_SERVIZI = {
  filvara: ['acquisiscicoda', 'visualizzacoda'],
  main: ['inseriscivalore', 'preordine', 'sommapercorso', 'profonditaelemento'],
  magazzino: ['ricercaquantita', 'scriviquantita', 'leggiquantita'],
  elenco: ['epurazione', 'trasferisci', 'ordine_inverso'],
};

// The files of each piece in the model's flat folder of a program (sorgenti/<programma>/); the
// rest of the folder is the console layer.
const MODELLO = {
  filvara: { classe: ['ccoda.h', 'ccoda.cpp'], servizi: ['servizio.h', 'def_servizio.cpp'], dialogo: ['filvara.cpp'] },
  main: { classe: ['classe_alberobin.h', 'def_class_alberobin.cpp'], servizi: ['servizio.h', 'def_servizio.cpp'], dialogo: ['main.cpp'] },
  magazzino: { classe: ['classe_alberobin.h', 'def_class_alberobin16.cpp'], servizi: ['servizio.h', 'def_servizio.cpp'], dialogo: ['magazzino.cpp'] },
  elenco: { classe: ['classe_lista.h', 'def_classe_lista.cpp'], servizi: ['servizio.h', 'def_servizio_lista.cpp'], dialogo: ['elenco.cpp'] },
};

// The expected signature of `nome` in any piece, with the piece: { pezzo, firma } or null.
function firmaDi(nome) {
  for (const [pezzo, firme] of Object.entries(FIRME)) if (firme[nome]) return { pezzo, firma: firme[nome] };
  return null;
}

module.exports = { PROGRAMMI, CLASSE, FIRME, SEGNI_SERVIZI, MODELLO, firmaDi };
