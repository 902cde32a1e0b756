// The tests' scratch folders: each a fresh folder of its own, which no other run shares, however
// many builds are tested on the machine at once. On POSIX it lies under TMPDIR when that is set and
// under /tmp when it is not, so that a machine whose /tmp is small, shared or closed can point them
// elsewhere; on Windows under the system's folder for temporary files.
#ifndef TESTS_CARTELLA_TEMPORANEA_H
#define TESTS_CARTELLA_TEMPORANEA_H

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// Makes the folder <nome>.<number>, a number no folder there has yet, open to its owner alone, and
// gives its path; an empty path when it cannot be made. Making a folder fails when it is there
// already, so two runs that draw the same number never share one: the second draws again.
inline std::string cartella_temporanea(const char* nome) {
  namespace fs = std::filesystem;
  std::error_code errore;
#ifdef _WIN32
  const fs::path radice = fs::temp_directory_path(errore);
  if (errore) return {};
#else
  const char* tmpdir = std::getenv("TMPDIR");
  const fs::path radice = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
#endif
  std::random_device caso;
  for (int prova = 0; prova < 100; ++prova) {
    const fs::path cartella = radice / (std::string(nome) + '.' + std::to_string(caso()));
    if (fs::create_directory(cartella, errore)) {
      fs::permissions(cartella, fs::perms::owner_all, errore);
      return errore ? std::string() : cartella.string();
    }
    if (errore) return {};
  }
  return {};
}

// A scratch folder of cartella_temporanea that goes, with all it holds, when the object does.
class CartellaTemporanea {
 public:
  explicit CartellaTemporanea(const char* nome) : percorso_(cartella_temporanea(nome)) {}
  ~CartellaTemporanea() {
    std::error_code ignorato;
    if (!percorso_.empty()) std::filesystem::remove_all(percorso_, ignorato);
  }
  CartellaTemporanea(const CartellaTemporanea&) = delete;
  CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

  // Empty when the folder could not be made.
  const std::string& percorso() const { return percorso_; }

 private:
  std::string percorso_;
};

#endif
