// elenco's drawing module: the text of elenco.txt goes through the program's own services into
// clista objects as the program does; the page gets the list as it is read, the list without
// repeats and the reversed copy, each walked through the list's public operations.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "classe_lista.h"
#include "disegno.h"
#include "servizio.h"

namespace {

disegno::Risposta risposta;

std::size_t massimo = 0;  // how many characters of a list to describe at most

// Describes the list, first to last: its first characters (as bytes) and how many it holds.
void fila(const char* nome, const clista& lista) {
  std::vector<long long> byte;
  long long totale = 0;
  for (clista::pos p = lista.primolista(); !lista.finelista(p); p = lista.succlista(p), ++totale)
    if (byte.size() < massimo) byte.push_back(static_cast<unsigned char>(lista.leggilista(p)));
  risposta.fila(nome, byte, totale);
}

// The data file as the program finds it: elenco.txt in the working folder /lavoro, where the
// page's start of a program (avvio.js) puts it.
const char* const cartella = "/lavoro";
const char* const nomefile = "elenco.txt";

}  // namespace

// `testo`: the `lunghezza` bytes of elenco.txt, or no file at all when `esiste` is 0; `quanti`:
// how many characters of a list to describe at most. Returns the drawing as JSON text, valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* disegna(const char* testo, int lunghezza, int esiste,
                                                    int quanti) {
  massimo = static_cast<std::size_t>(quanti);
  clista lista1;
  clista lista2;
  // Made at the first call; should that fail, no file is written and the drawing shows none.
  std::error_code guasto;
  std::filesystem::create_directory(cartella, guasto);
  std::filesystem::current_path(cartella, guasto);
  std::remove(nomefile);
  if (esiste) {
    std::ofstream scrittura(nomefile, std::ios::binary);
    scrittura.write(testo, lunghezza);
  }
  std::fstream file1;
  file1.open(nomefile, std::ios::in);
  if (file1.is_open()) trasferisci(file1, lista1);
  file1.close();
  risposta = disegno::Risposta();
  risposta.vero("file", esiste != 0);
  fila("letta", lista1);
  epurazione(lista1);
  ordine_inverso(lista1, lista2);
  fila("epurata", lista1);
  fila("invertita", lista2);
  return risposta.fine();
}
