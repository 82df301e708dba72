#pragma once
// The temporary file that a sample, a table or a polyline keeps its
// keyboard input in. Its name comes from the time of day at which the
// object was made or loaded; the file itself is created only when the
// first keyboard input needs it, and erased with the object.
//
// Two objects made within the same hundredth of a second get the same name
// from the clock, and so do some different times (1:23:04.05 and
// 12:03:04.05). So the file is claimed by creating it exclusively: a name
// that is taken, by another object or by any file the user keeps there, is
// passed over for the next free variant, and an object erases only the
// file it created itself.

#include <filesystem>
#include <string>
#include <string_view>

#include "formula/pstring.h"

namespace velk {

struct TimeOfDay {
  int Hours = 0;
  int Minutes = 0;
  int Seconds = 0;
  int Hundredths = 0;
};

TimeOfDay CurrentTimeOfDay();

// The four numbers in decimal without leading zeros, then the extension:
// 9:05:03.07 with ".STA" gives "9537.STA".
std::string TempFileNameAt(const TimeOfDay& time, std::string_view extension);

class TemporaryFile {
 public:
  // The name from the time of day, in the directory (the current one when
  // the program makes an object).
  TemporaryFile(const TimeOfDay& time, std::string_view extension, const std::filesystem::path& directory);
  // Erases the file when this object created it.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the file, empty, unless it was created before: under its name
  // or, when a file of that name exists, under the first free name of the
  // form "<stem>_2<extension>", "<stem>_3<extension>" ... Returns false when
  // no file could be created (the directory cannot be written, say).
  bool Claim();
  bool Claimed() const { return IsClaimed; }

  const std::filesystem::path& Path() const { return FilePath; }
  // The full path as the stored record keeps it (cut at 255 characters;
  // the object itself always uses Path()).
  PString<255> RecordName() const { return PString<255>(FilePath.string()); }

 private:
  std::filesystem::path FilePath;
  bool IsClaimed = false;
};

}  // namespace velk
