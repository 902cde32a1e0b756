// The integer reader: which tokens it takes at each width, what it writes on a bad one, and how it
// reports the end of the input; the words for system errors; the end of a program whose memory
// runs out; numbers and prompts in the output buffer, and standard error a line at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "allocazione_negata.h"
#include "buffer.h"
#include "console.h"

namespace {

constexpr long long min32 = std::numeric_limits<std::int32_t>::min();
constexpr long long max32 = std::numeric_limits<std::int32_t>::max();
constexpr long long min16 = std::numeric_limits<std::int16_t>::min();
constexpr long long max16 = std::numeric_limits<std::int16_t>::max();

struct Lettura {
  bool letto;
  long long valore;
  std::string out;
  std::string err;
};

Lettura leggi(const std::string& input, long long minimo, long long massimo) {
  std::istringstream in(input);
  std::ostringstream out, err;
  Lettura l{false, 12345, "", ""};
  l.letto = console::leggiintero(in, out, err, "P: ", minimo, massimo, l.valore);
  l.out = out.str();
  l.err = err.str();
  return l;
}

struct Caso {
  const char* token;
  bool valido32;
  long long valore32;
  bool valido16;
  long long valore16;
};

// Each token alone on the input, at both widths; an invalid one leaves nothing to read after it.
const Caso casi[] = {
    {"0", true, 0, true, 0},
    {"42", true, 42, true, 42},
    {"+42", true, 42, true, 42},
    {"-42", true, -42, true, -42},
    {"007", true, 7, true, 7},
    {"-0", true, 0, true, 0},
    {"32767", true, 32767, true, 32767},
    {"-32768", true, -32768, true, -32768},
    {"32768", true, 32768, false, 0},
    {"-32769", true, -32769, false, 0},
    {"2147483647", true, 2147483647, false, 0},
    {"-2147483648", true, -2147483648LL, false, 0},
    {"2147483648", false, 0, false, 0},
    {"-2147483649", false, 0, false, 0},
    {"99999999999999999999999", false, 0, false, 0},
    // Just below and above 2^64: once taken as -1 and as 1.
    {"18446744073709551615", false, 0, false, 0},
    {"18446744073709551617", false, 0, false, 0},
    {"-18446744073709551616", false, 0, false, 0},
    {"000000000000000000000000002147483647", true, 2147483647, false, 0},
    {"-0000000000000000000000000000032768", true, -32768, true, -32768},
    {"abc", false, 0, false, 0},
    {"12abc", false, 0, false, 0},
    {"--5", false, 0, false, 0},
    {"+-5", false, 0, false, 0},
    {"5-", false, 0, false, 0},
    {"+", false, 0, false, 0},
    {"-", false, 0, false, 0},
    {"1.5", false, 0, false, 0},
    {"0x10", false, 0, false, 0},
    {"1e3", false, 0, false, 0},
};

TEST(LeggiIntero, TokenTable) {
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.token);
    const Lettura l32 = leggi(c.token, min32, max32);
    EXPECT_EQ(l32.letto, c.valido32);
    EXPECT_EQ(l32.valore, c.valido32 ? c.valore32 : 12345);
    EXPECT_EQ(l32.err.empty(), c.valido32);
    const Lettura l16 = leggi(c.token, min16, max16);
    EXPECT_EQ(l16.letto, c.valido16);
    EXPECT_EQ(l16.valore, c.valido16 ? c.valore16 : 12345);
    EXPECT_EQ(l16.err.empty(), c.valido16);
  }
}

TEST(LeggiIntero, SixtyFourBitLimitsAreExact) {
  constexpr long long minimo = std::numeric_limits<long long>::min();
  constexpr long long massimo = std::numeric_limits<long long>::max();
  struct {
    const char* token;
    bool valido;
    long long valore;
  } const righe[] = {
      {"9223372036854775807", true, massimo},
      {"-9223372036854775808", true, minimo},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"9999999999999999999", false, 0},
      {"10000000000000000000", false, 0},
      // Found by the fuzz target: once taken as -8446744073709551617 and 8888888888888888888.
      {"99999999999999999999999", false, 0},
      {"88888888888888888888888888888888888888888802", false, 0},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(r.token);
    const Lettura l = leggi(r.token, minimo, massimo);
    EXPECT_EQ(l.letto, r.valido);
    EXPECT_EQ(l.valore, r.valido ? r.valore : 12345);
  }
  // A range that excludes zero and one that lies wholly below it.
  EXPECT_FALSE(leggi("-0", 1, 9).letto);
  EXPECT_EQ(leggi("-7", -9, -5).valore, -7);
  EXPECT_FALSE(leggi("-4", -9, -5).letto);
}

TEST(LeggiIntero, SkipsCLocaleWhiteSpaceAndLeavesTheRest) {
  std::istringstream in(" \t\r\n\v\f-17\nresto");
  std::ostringstream out, err;
  long long v = 0;
  ASSERT_TRUE(console::leggiintero(in, out, err, "P: ", min32, max32, v));
  EXPECT_EQ(v, -17);
  EXPECT_EQ(out.str(), "P: ");
  std::string resto;
  std::getline(in, resto);
  EXPECT_EQ(resto, "");  // the line end after the token is still there
}

TEST(LeggiIntero, InvalidTokenGetsOneDiagnosticLineAndTheWholePromptAgain) {
  const Lettura l = leggi("12abc 9", min16, max16);
  ASSERT_TRUE(l.letto);
  EXPECT_EQ(l.valore, 9);
  EXPECT_EQ(l.out, "P: P: ");
  EXPECT_EQ(l.err,
            "Valore non valido: \"12abc\" non e' un intero tra -32768 e 32767; inserirlo di "
            "nuovo.\n");
}

TEST(LeggiIntero, PromptWithLineEndsIsRewrittenWhole) {
  std::istringstream in("x 1");
  std::ostringstream out, err;
  long long v = 0;
  ASSERT_TRUE(console::leggiintero(in, out, err, "\n\tCodice: ", min16, max16, v));
  EXPECT_EQ(out.str(), "\n\tCodice: \n\tCodice: ");
}

TEST(LeggiIntero, EndOfInputIsReportedWithTheValueUnchanged) {
  for (const char* input : {"", "   \n\t", "abc", "abc  \n"}) {
    SCOPED_TRACE(input);
    const Lettura l = leggi(input, min32, max32);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.valore, 12345);
  }
}

TEST(LeggiIntero, LastTokenWithoutLineEndIsReadThenTheEndIsReported) {
  std::istringstream in("3 8");
  std::ostringstream out, err;
  long long v = 0;
  ASSERT_TRUE(console::leggiintero(in, out, err, "P: ", min32, max32, v));
  ASSERT_TRUE(console::leggiintero(in, out, err, "P: ", min32, max32, v));
  EXPECT_EQ(v, 8);
  EXPECT_FALSE(console::leggiintero(in, out, err, "P: ", min32, max32, v));
  EXPECT_EQ(v, 8);
  EXPECT_EQ(out.str(), "P: P: P: ");
}

TEST(LeggiIntero, VeryLongTokensAreJudgedWholeAndQuotedShort) {
  const std::string zeri(1000000, '0');
  Lettura l = leggi(zeri + "7", min16, max16);
  ASSERT_TRUE(l.letto);
  EXPECT_EQ(l.valore, 7);

  l = leggi(std::string(1000000, '9') + " 5", min32, max32);
  ASSERT_TRUE(l.letto);
  EXPECT_EQ(l.valore, 5);
  EXPECT_EQ(l.err, "Valore non valido: \"" + std::string(40, '9') +
                       "...\" non e' un intero tra -2147483648 e 2147483647; inserirlo di nuovo.\n");
}

// The diagnostic of a refused token alone on the input.
std::string diagnostica(const std::string& citato) {
  return "Valore non valido: \"" + citato +
         "\" non e' un intero tra -2147483648 e 2147483647; inserirlo di nuovo.\n";
}

std::string byte_da(int primo, int ultimo) {
  std::string s;
  for (int b = primo; b <= ultimo; ++b) s += static_cast<char>(b);
  return s;
}

TEST(LeggiIntero, QuoteShowsEveryControlByteAsAQuestionMarkAndKeepsTheOthers) {
  const struct {
    std::string token;
    std::string citato;
  } righe[] = {
      {std::string("a\0b", 3), "a?b"},
      {byte_da(1, 8), std::string(8, '?')},
      {byte_da(14, 31), std::string(18, '?')},
      {"x\x7f", "x?"},
      {"\xc3\xa8" "5\xe2\x82\xac", "\xc3\xa8" "5\xe2\x82\xac"},
      {byte_da(128, 160), byte_da(128, 160)},
      {"\xff\xfe" "1", "\xff\xfe" "1"},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::PrintToString(r.token));
    const Lettura l = leggi(r.token, min32, max32);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.err, diagnostica(r.citato));
  }
}

// A long token is quoted up to the last character that ends within its first 40 bytes: a UTF-8
// character is never split, and a byte of 128 or more that does not begin a valid sequence counts
// as a character of its own.
TEST(LeggiIntero, QuoteOfALongTokenIsCutWhereACharacterBegins) {
  const std::string a37(37, 'a'), a38(38, 'a'), a39(39, 'a');
  std::string e4;
  for (int i = 0; i < 4; ++i) e4 += "\xc3\xa8";
  const struct {
    std::string token;
    std::string citato;
  } righe[] = {
      {std::string(31, 'a') + e4 + e4 + e4, std::string(31, 'a') + e4 + "..."},
      {a38 + "\xe2\x82\xac", a38 + "..."},
      {a37 + "\xe2\x82\xac" "b", a37 + "\xe2\x82\xac..."},
      {std::string(36, 'a') + "\xf0\x9f\x98\x80" "b", std::string(36, 'a') + "\xf0\x9f\x98\x80..."},
      {a37 + "\xf0\x9f\x98\x80", a37 + "..."},
      {a39 + "\xc3\xa8", a39 + "..."},
      {a39 + "\xff\xff", a39 + "\xff..."},
      {a39 + "\xe2\x82" "zz", a39 + "\xe2..."},
      {a39 + "\xed\xa0\x80", a39 + "\xed..."},  // a surrogate is no character
      // Each bound of a sequence's first, second and later bytes, on both sides: a valid sequence
      // that would cross byte 40 is left out whole, the bytes of an invalid or overlong one are
      // characters of their own and go in while they fit.
      {a39 + "\xc1\x80", a39 + "\xc1..."},
      {a39 + "\xc2\x80", a39 + "..."},
      {a39 + "\xdf\xbf", a39 + "..."},
      {a38 + "\xe0\x80\x80", a38 + "\xe0\x80..."},
      {a39 + "\xe0\x80\x80", a39 + "\xe0..."},
      {a38 + "\xe0\x9f\xbf", a38 + "\xe0\x9f..."},
      {a38 + "\xe0\xa0\x80", a38 + "..."},
      {a38 + "\xed\x9f\xbf", a38 + "..."},
      {a38 + "\xed\xa0\x80", a38 + "\xed\xa0..."},
      {a38 + "\xef\xbf\xbf", a38 + "..."},
      {a37 + "\xe2\x82\xbf" "b", a37 + "\xe2\x82\xbf..."},  // ends on byte 40
      {a38 + "\xe2\x82\xbf", a38 + "..."},
      {a38 + "\xe2\x82\xc0", a38 + "\xe2\x82..."},
      {a38 + "\xe2\xc0\x80", a38 + "\xe2\xc0..."},
      {a37 + "\xf0\x80\x80\x80", a37 + "\xf0\x80\x80..."},
      {a38 + "\xf0\x80\x80\x80", a38 + "\xf0\x80..."},
      {a39 + "\xf0\x80\x80\x80", a39 + "\xf0..."},
      {a37 + "\xf0\x8f\xbf\xbf", a37 + "\xf0\x8f\xbf..."},
      {a37 + "\xf0\x90\x80\x80", a37 + "..."},
      {a37 + "\xf4\x8f\xbf\xbf", a37 + "..."},
      {a37 + "\xf4\x90\x80\x80", a37 + "\xf4\x90\x80..."},
      {a37 + "\xf5\x80\x80\x80", a37 + "\xf5\x80\x80..."},
      {a37 + "\xf0\x9f\x98\xc0", a37 + "\xf0\x9f\x98..."},
      {a39 + "\xc3", a39 + "\xc3"},                // the whole token fits: quoted as it is
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(40, 'a') + "..."},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::PrintToString(r.token));
    EXPECT_EQ(leggi(r.token, min32, max32).err, diagnostica(r.citato));
  }
}

// A token that ends inside a character's sequence, read after one that had the whole sequence at
// the same place: the bytes past the token's end are not its own, and the cut looks at none of
// them, so the incomplete sequence's first byte is quoted as a character of its own.
TEST(LeggiIntero, QuoteOfATokenCutInsideACharacterLooksNoFurtherThanItsEnd) {
  const std::string a39(39, 'a');
  const struct {
    std::string prima;
    std::string token;
    std::string citato;
  } righe[] = {
      {a39 + "\xe2\x82\xac", a39 + "\xe2\x82", a39 + "\xe2..."},
      {a39 + "\xf0\x9f\x98\x80", a39 + "\xf0\x9f\x98", a39 + "\xf0..."},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::PrintToString(r.token));
    const Lettura l = leggi(r.prima + "\n" + r.token + "\n7", min32, max32);
    ASSERT_TRUE(l.letto);
    EXPECT_EQ(l.valore, 7);
    EXPECT_EQ(l.err, diagnostica(a39 + "...") + diagnostica(r.citato));
  }
}

TEST(LeggiIntero, ARangeWhollyBelowZeroRefusesZeroAndPositiveTokens) {
  for (const char* token : {"5", "+5", "9", "0", "-0", "-4", "-10", "+9"}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(leggi(token, -9, -5).letto);
  }
  for (const char* token : {"-5", "-9", "-07"}) {
    SCOPED_TRACE(token);
    EXPECT_TRUE(leggi(token, -9, -5).letto);
  }
}

// Input that ends once and then has more, as a terminal gives after Ctrl-D: each piece is what one
// read from the system returns, an empty one an end of input.
class FineEPoiAltro : public std::streambuf {
 public:
  explicit FineEPoiAltro(std::vector<std::string> pezzi) : pezzi_(std::move(pezzi)) {}
  int letture() const { return letture_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (letture_ == static_cast<int>(pezzi_.size())) return traits_type::eof();
    std::string& pezzo = pezzi_[static_cast<std::size_t>(letture_++)];
    if (pezzo.empty()) return traits_type::eof();
    setg(&pezzo[0], &pezzo[0], &pezzo[0] + pezzo.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> pezzi_;
  int letture_ = 0;
};

TEST(LeggiIntero, AfterTheEndOfInputNothingMoreIsRead) {
  FineEPoiAltro pezzi({"3\n", "", "7\n", "8\n"});
  std::istream in(&pezzi);
  std::ostringstream out, err;
  long long v = 0;
  ASSERT_TRUE(console::leggiintero(in, out, err, "P: ", min32, max32, v));
  EXPECT_FALSE(console::leggiintero(in, out, err, "P: ", min32, max32, v));
  EXPECT_FALSE(console::leggiintero(in, out, err, "P: ", min32, max32, v));
  EXPECT_EQ(v, 3);
  EXPECT_EQ(pezzi.letture(), 2);
}

TEST(LeggiIntero, ControlBytesAreNotCopiedIntoTheDiagnostic) {
  const Lettura l = leggi(std::string("a\x01\x1b[2Jb"), min32, max32);
  EXPECT_FALSE(l.letto);
  EXPECT_EQ(l.err.find('\x1b'), std::string::npos);
  EXPECT_NE(l.err.find("a??[2Jb"), std::string::npos);
}

}  // namespace

namespace {

// The reasons the programs give are Italian: the common ones by name, any other by number, and
// never the system's own (English) text.
TEST(Motivo, CommonReasonsByNameOthersByNumberNeverTheSystemText) {
  EXPECT_EQ(console::motivo(ENOENT), "il file non esiste");
  EXPECT_EQ(console::motivo(EACCES), "permesso negato");
  EXPECT_EQ(console::motivo(EISDIR), "e' una cartella");
  EXPECT_EQ(console::motivo(ENOSPC), "spazio esaurito sul dispositivo");
  EXPECT_EQ(console::motivo(EBADF), "descrittore chiuso o non valido");
  EXPECT_EQ(console::motivo(ELOOP), "troppi livelli di collegamenti simbolici");
  EXPECT_EQ(console::motivo(0), "causa sconosciuta");
  EXPECT_EQ(console::motivo(EOWNERDEAD), "errore di sistema n. " + std::to_string(EOWNERDEAD));
  for (int errore = 1; errore < 256; ++errore) {
    SCOPED_TRACE(errore);
    EXPECT_NE(console::motivo(errore), std::strerror(errore));
  }
}

// A number with no name is written in full, with its sign, and nothing else: down to the most
// negative one, whose magnitude an int cannot hold.
TEST(Motivo, AnUnnamedNumberIsWrittenExactlyWithItsSign) {
  const struct {
    int errore;
    const char* testo;
  } righe[] = {
      {9999, "errore di sistema n. 9999"},
      {10000, "errore di sistema n. 10000"},
      {123456789, "errore di sistema n. 123456789"},
      {INT_MAX, "errore di sistema n. 2147483647"},
      {-1, "errore di sistema n. -1"},
      {-4, "errore di sistema n. -4"},
      {-9999, "errore di sistema n. -9999"},
      {INT_MIN + 1, "errore di sistema n. -2147483647"},
      {INT_MIN, "errore di sistema n. -2147483648"},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(r.errore);
    EXPECT_EQ(console::motivo(r.errore), r.testo);
  }
}

}  // namespace

namespace {

// What a file holds, and the file removed.
std::string contenuto_tolto(const char* file) {
  std::string testo;
  {
    std::ifstream in(file, std::ios::binary);
    testo.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::remove(file);
  return testo;
}

// exit is a way out like the return from main: the output is written out there, and a failure to
// write it is reported and turns the status into 1.
TEST(UscitaDelProgramma, ExitWritesOutTheOutputAndKeepsItsStatus) {
  const char* const file = "uscita_exit.out";
  EXPECT_EXIT(
      {
        if (std::freopen(file, "w", stdout) == nullptr) std::abort();
        console::avvia();
        std::cout << "scritto prima";
        std::exit(3);
      },
      testing::ExitedWithCode(3), "^$");
  EXPECT_EQ(contenuto_tolto(file), "scritto prima");
}

TEST(UscitaDelProgramma, ExitReportsOutputThatCannotBeWrittenWithStatusOne) {
  EXPECT_EXIT(
      {
        std::fclose(stdout);
        console::avvia();
        std::cout << "perso";
        std::exit(0);
      },
      testing::ExitedWithCode(1),
      "^Impossibile scrivere l'uscita del programma: descrittore chiuso o non valido\\. "
      "Il programma termina\\.\n$");
}

// scrivinumero on the layer's buffer writes what the stream writes, over the whole range: each
// power of ten and its neighbours, with both signs, and the limits.
TEST(ScriviNumero, WritesEveryValueAsTheStreamDoes) {
  std::vector<long long> valori = {0, std::numeric_limits<long long>::min(),
                                   std::numeric_limits<long long>::min() + 1,
                                   std::numeric_limits<long long>::max()};
  for (long long p = 1; p <= std::numeric_limits<long long>::max() / 10; p *= 10)
    for (long long v : {p - 1, p, p + 1, 10 * p - 1, 2 * p, 5 * p + 3})
      valori.insert(valori.end(), {v, -v});
  std::string atteso;
  for (long long v : valori) atteso += std::to_string(v) + (v % 2 == 0 ? '\t' : '\n');
  const char* const file = "scrivi_numero.out";
  EXPECT_EXIT(
      {
        if (std::freopen(file, "wb", stdout) == nullptr) std::abort();
        console::avvia();
        for (long long v : valori) console::scrivinumero(v, v % 2 == 0 ? '\t' : '\n');
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(contenuto_tolto(file), atteso);
}

// An allocation that fails ends the program through the layer's new handler: what was written is
// written out, one Italian line goes to standard error, the status is 1, and nothing on that way
// allocates (every allocation fails from nega_allocazioni on).
void* volatile allocato = nullptr;

void esaurisci_la_memoria() {
  nega_allocazioni();
  allocato = new int(1);
}

TEST(MemoriaEsaurita, WritesOutTheOutputThenOneLineAndEndsWithStatusOne) {
  const char* const file = "memoria_esaurita.out";
  EXPECT_EXIT(
      {
        if (std::freopen(file, "w", stdout) == nullptr) std::abort();
        console::avvia();
        std::cout << "scritto prima";
        esaurisci_la_memoria();
      },
      testing::ExitedWithCode(1), "^Memoria esaurita\\. Il programma termina\\.\n$");
  EXPECT_EQ(contenuto_tolto(file), "scritto prima");
}

TEST(MemoriaEsaurita, OutputThatCannotBeWrittenIsReportedAfterTheMemory) {
  EXPECT_EXIT(
      {
        std::fclose(stdout);
        console::avvia();
        std::cout << "perso";
        esaurisci_la_memoria();
      },
      testing::ExitedWithCode(1),
      "^Memoria esaurita\\. Il programma termina\\.\n"
      "Impossibile scrivere l'uscita del programma: descrittore chiuso o non valido\\. "
      "Il programma termina\\.\n$");
}

}  // namespace

namespace {

// The byte at `i` of the prompt of `n` bytes used below: printable, different at each of the first
// 94 places, and shifted with the length, so that a byte copied to the wrong place, one left out
// or one of another prompt shows.
constexpr char byte_del_prompt(std::size_t n, std::size_t i) {
  return static_cast<char>('!' + (i * 7 + n) % 94);
}

std::string prompt_di(std::size_t n) {
  std::string prompt;
  for (std::size_t i = 0; i < n; ++i) prompt += byte_del_prompt(n, i);
  return prompt;
}

// Where two texts differ first, or nothing when they are the same.
std::string differenza(const std::string& avuto, const std::string& atteso) {
  const std::size_t n = std::min(avuto.size(), atteso.size());
  std::size_t i = 0;
  while (i < n && avuto[i] == atteso[i]) ++i;
  if (i == n && avuto.size() == atteso.size()) return "";
  return "byte " + std::to_string(i) + " of " + std::to_string(avuto.size()) + " (" +
         std::to_string(atteso.size()) + " expected): " +
         testing::PrintToString(avuto.substr(i, 24)) + " for " +
         testing::PrintToString(atteso.substr(i, 24));
}

// The layer's output buffer with the bytes it holds in view. riavvolgi puts the next write back at
// the start and leaves the bytes as they are, so that a write that misses one of its bytes, or
// writes past its end, shows the text that was there.
class UscitaVista : public console::Uscita {
 public:
  std::string tenuti(std::size_t quanti) const { return std::string(pbase(), quanti); }
  std::size_t scritti() const { return static_cast<std::size_t>(pptr() - pbase()); }
  void riavvolgi() { setp(pbase(), epptr()); }
};

// Prompts of 16 to 64 bytes are copied in overlapping pieces, the others in one: every length is
// written exactly, where the last write ended, over bytes that held something else.
TEST(UscitaPrompt, EveryLengthIsWrittenWholeAndAloneInTheBuffer) {
  const auto uscita = std::make_unique<UscitaVista>();
  const std::string prima(200, '\xff');
  for (std::size_t n = 0; n <= 130; ++n) {
    SCOPED_TRACE(n);
    const std::string testo = prompt_di(n);
    // Exactly its bytes, with no NUL after them: the sanitizers see a read past the end.
    const std::unique_ptr<char[]> prompt(new char[n]);
    std::copy(testo.begin(), testo.end(), prompt.get());
    uscita->riavvolgi();
    uscita->scrivi(prima.data(), prima.size());
    uscita->riavvolgi();
    uscita->scrivi("<", 1);
    uscita->scrivi(prompt.get(), n);
    ASSERT_EQ(uscita->scritti(), n + 1);
    EXPECT_EQ(uscita->tenuti(prima.size()), "<" + testo + prima.substr(n + 1));
  }
}

// A prompt that meets the end of the buffer, with one byte less than it free, as many as it and one
// more: the buffer is written out where it is full, and the prompt arrives whole after what it held.
TEST(UscitaPrompt, APromptAtTheEndOfTheBufferArrivesWhole) {
  const std::size_t lunghezze[] = {1, 15, 16, 17, 32, 33, 48, 49, 63, 64, 65, 100};
  const char* const file = "prompt_alla_fine.out";
  const std::string pieno(console::capienza, '.');
  std::string atteso;
  for (const std::size_t n : lunghezze)
    for (std::size_t liberi = n - 1; liberi <= n + 1; ++liberi)
      atteso += pieno.substr(liberi) + prompt_di(n);
  EXPECT_EXIT(
      {
        if (std::freopen(file, "wb", stdout) == nullptr) std::abort();
        const auto uscita = std::make_unique<console::Uscita>();
        for (const std::size_t n : lunghezze)
          for (std::size_t liberi = n - 1; liberi <= n + 1; ++liberi) {
            uscita->scrivi(pieno.data(), pieno.size() - liberi);
            uscita->scrivi(prompt_di(n).data(), n);
            if (!uscita->svuotabuffer()) std::exit(2);
          }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(differenza(contenuto_tolto(file), atteso), "");
}

// A prompt of N bytes as a program has it: a string literal, its length known where it is used.
template <std::size_t N>
struct Letterale {
  char testo[N + 1];
  constexpr Letterale() : testo() {
    for (std::size_t i = 0; i < N; ++i) testo[i] = byte_del_prompt(N, i);
  }
};
template <std::size_t N>
constexpr Letterale<N> letterale{};

struct ConPrompt {
  std::size_t lunghezza;
  bool (*leggi)(std::int32_t& valore);
};

template <std::size_t N>
bool leggi_con_prompt(std::int32_t& valore) {
  return console::leggiintero(letterale<N>.testo, valore);
}

template <std::size_t... N>
constexpr std::array<ConPrompt, sizeof...(N)> con_prompt() {
  return {{{N, &leggi_con_prompt<N>}...}};
}

// The same through the standard streams, with literal prompts of lengths that take turns, until
// the buffer has been written out and filled again several times.
TEST(UscitaPrompt, LiteralPromptsInTurnReachTheStandardOutputWhole) {
  static constexpr auto prompt = con_prompt<1, 15, 16, 17, 31, 32, 33, 47, 48, 49, 50, 51, 52, 53,
                                            54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 100>();
  constexpr std::size_t giri = 150;
  const auto di_turno = [](std::size_t giro, std::size_t k) -> const ConPrompt& {
    return prompt[(k * 7 + giro) % prompt.size()];
  };
  const char* const ingresso = "prompt_in_turno.in";
  const char* const uscita = "prompt_in_turno.out";
  std::string atteso;
  {
    std::ofstream in(ingresso, std::ios::binary);
    for (std::size_t giro = 0; giro < giri; ++giro)
      for (std::size_t k = 0; k < prompt.size(); ++k) {
        atteso += prompt_di(di_turno(giro, k).lunghezza);
        in << "1\n";
      }
  }
  atteso += prompt_di(prompt[0].lunghezza);  // the one that meets the end of the input
  ASSERT_GT(atteso.size(), 2 * console::capienza);
  EXPECT_EXIT(
      {
        if (std::freopen(ingresso, "rb", stdin) == nullptr) std::abort();
        if (std::freopen(uscita, "wb", stdout) == nullptr) std::abort();
        console::avvia();
        for (std::size_t giro = 0; giro < giri; ++giro)
          for (std::size_t k = 0; k < prompt.size(); ++k) {
            std::int32_t valore = 0;
            if (!di_turno(giro, k).leggi(valore) || valore != 1) std::exit(2);
          }
        std::int32_t valore = 0;
        std::exit(prompt[0].leggi(valore) ? 3 : 0);
      },
      testing::ExitedWithCode(0), "^$");
  std::remove(ingresso);
  EXPECT_EQ(differenza(contenuto_tolto(uscita), atteso), "");
}

}  // namespace

#ifndef _WIN32
namespace {

// Standard error a socket that keeps the bounds of each write, for the child of a death test:
// esatte and unite look at what was written since the last look and, when it is not what they
// are given, end the child with status 1 and say why on the death test's own standard error.
class ErroreASocket {
 public:
  ErroreASocket() {
    int coppia[2];
    rapporto_ = dup(2);
    if (rapporto_ < 0 || socketpair(AF_UNIX, SOCK_SEQPACKET, 0, coppia) != 0 ||
        dup2(coppia[1], 2) != 2)
      std::abort();
    close(coppia[1]);
    lettura_ = coppia[0];
  }

  // The writes were these, one for one.
  void esatte(const std::vector<std::string>& attese, const char* dopo) const {
    const std::vector<std::string> avute = arrivate();
    if (avute != attese) fallisci(dopo, testing::PrintToString(avute));
  }

  // The writes together were this text.
  void unite(const std::string& atteso, const char* dopo) const {
    std::string avuto;
    for (const std::string& scrittura : arrivate()) avuto += scrittura;
    const std::string d = differenza(avuto, atteso);
    if (!d.empty()) fallisci(dopo, d);
  }

 private:
  std::vector<std::string> arrivate() const {
    std::vector<std::string> scritture;
    static char pezzo[1 << 16];
    ssize_t n;
    while ((n = recv(lettura_, pezzo, sizeof pezzo, MSG_DONTWAIT)) > 0)
      scritture.emplace_back(pezzo, static_cast<std::size_t>(n));
    return scritture;
  }

  [[noreturn]] void fallisci(const char* dopo, const std::string& avuto) const {
    const std::string testo = std::string("after ") + dopo + ": " + avuto + "\n";
    if (write(rapporto_, testo.data(), testo.size()) < 0) std::_Exit(2);
    std::_Exit(1);
  }

  int rapporto_;
  int lettura_;
};

const ErroreASocket* errore_a_socket = nullptr;

// Registered before avvia, so it runs after the layer's way out.
extern "C" void guarda_la_fine() {
  errore_a_socket->esatte({"coda"}, "the end");
  std::_Exit(0);
}

// Text of `n` bytes with no line end, different from one place to the next.
std::string riga_di(std::size_t n, char primo) {
  std::string riga;
  for (std::size_t i = 0; i < n; ++i) riga += static_cast<char>(primo + i % 61);
  return riga;
}

// Standard error leaves a line at a time: the complete lines of an insertion at once, the rest
// only with a later line end, a flush or the end of the program; a line that fills the buffer
// exactly in one write, and a longer one whole, in order, whether it comes in one insertion or a
// character at a time.
TEST(Errore, EachLineLeavesWholeTheRestWaitsForItsEnd) {
  const std::string piena = riga_di(4095, '0');
  const std::string lunga = riga_di(3 * 4096 + 100, 'A');
  const std::string lunga_a_caratteri = riga_di(4096 + 7, 'B');
  EXPECT_EXIT(
      {
        const ErroreASocket errore;
        errore_a_socket = &errore;
        std::atexit(guarda_la_fine);
        console::avvia();
        std::cerr << "uno\ndue";
        errore.esatte({"uno\n"}, "\"uno\\ndue\"");
        std::cerr << "\n";
        errore.esatte({"due\n"}, "its line end");
        std::cerr << "tre\nquattro";
        errore.esatte({"tre\n"}, "\"tre\\nquattro\"");
        std::cerr.flush();
        errore.esatte({"quattro"}, "a flush");
        std::cerr << "cinque\nsei\nsette";
        errore.unite("cinque\nsei\n", "two lines and a half");
        std::cerr << "\n";
        errore.esatte({"sette\n"}, "the third line end");
        std::cerr << piena;
        errore.esatte({}, "4095 bytes");
        std::cerr << '\n';
        errore.esatte({piena + "\n"}, "their line end");
        std::cerr << lunga + "\n";
        errore.unite(lunga + "\n", "a long line");
        for (const char c : lunga_a_caratteri) std::cerr.put(c);
        std::cerr.put('\n');
        errore.unite(lunga_a_caratteri + "\n", "a long line a character at a time");
        std::cerr << "otto\ncoda";
        errore.esatte({"otto\n"}, "\"otto\\ncoda\"");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

}  // namespace
#endif
