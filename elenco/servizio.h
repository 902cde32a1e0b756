// Services over lists of characters: filling from the keyboard or from a text file, removal of
// repeated characters, a reversed copy and printing. They use only the list's public operations.
#ifndef ELENCO_SERVIZIO_H
#define ELENCO_SERVIZIO_H

#include <fstream>
#include <istream>

#include "classe_lista.h"

// Reads characters from standard input, skipping white space, until '*' or the end of input. The
// k-th character goes before the k-th node the list held; once past the old last node, or on an
// empty list, characters are appended in the order typed. The '*' is not stored.
void acquisisci(clista& lista);

// Removes every character that already occurs earlier in the list; the first occurrences keep
// their order.
void epurazione(clista& lista);

// Inserts every character read from `file` (as leggitesto delivers them) except the blank, in file
// order, before the node that was first when the call began: appended to an empty list, placed in
// front of the old content otherwise. The stream is left failed at its end and not closed.
void trasferisci(std::fstream& file, clista& lista);

// Puts the characters of `lista` at the front of `lista2` in reverse order, before what lista2
// already held. `lista` is not changed.
void ordine_inverso(clista& lista, clista& lista2);

// Writes each character followed by two blanks, then a line end; "La lista e' vuota!" and a line
// end for an empty list.
void stampa(const clista& lista);

// Reads the next character of the data file by this program's own text rule, the same on every
// platform and whatever the stream's mode: every carriage return (13) is dropped, wherever it
// stands, and a Ctrl-Z (26) ends the data, leaving the stream failed at its end as the end of the
// file does. Returns false, with `c` unchanged, when no character is left or the stream is not in
// a good state.
bool leggitesto(std::istream& file, char& c);

#endif
