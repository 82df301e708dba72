#pragma once
// The help file "Velk1pol.Hlp": a header of 46 topic entries (a title of at
// most 21 characters, a line count and the number of the first line record,
// both 16-bit little-endian) and the topic count, then 43-byte line records
// of at most 42 characters each, numbered from the start of the file. All
// texts are code page 852.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/pstring.h"

namespace velk {

inline constexpr std::string_view kHelpFileName = "Velk1pol.Hlp";
inline constexpr int kHelpTopicCapacity = 46;
inline constexpr std::size_t kHelpEntrySize = 26;
inline constexpr std::size_t kHelpCountOffset = 1196;
inline constexpr std::size_t kHelpHeaderSize = 1197;
inline constexpr std::size_t kHelpRecordSize = 43;
// The first line record that lies wholly after the header.
inline constexpr int kHelpFirstRecord = 28;
inline constexpr int kHelpMaxTopicLines = 80;
inline constexpr int kHelpTitleCapacity = 21;
inline constexpr int kHelpLineCapacity = 42;

struct HelpTopicEntry {
  PString<kHelpTitleCapacity> Title;
  std::uint16_t LineCount = 0;
  std::uint16_t FirstRecord = 0;
};

class HelpFile {
 public:
  // Nothing when the bytes are shorter than the header.
  static std::optional<HelpFile> FromBytes(std::string bytes);

  // The topic count of the header (0 to 46; a larger stored count is taken
  // as 46).
  int TopicCount() const { return Count; }
  // Topic t (1 to 46).
  const HelpTopicEntry& Entry(int t) const { return Entries[static_cast<std::size_t>(t - 1)]; }
  // The lines of topic t, at most 80; nothing when a record lies beyond the
  // end of the file.
  std::optional<std::vector<PString<kHelpLineCapacity>>> TopicLines(int t) const;

 private:
  std::string Bytes;
  std::array<HelpTopicEntry, kHelpTopicCapacity> Entries{};
  int Count = 0;
};

// Reads the help file; nothing when it is missing, is no regular file (a
// FIFO would block the start) or is shorter than its header.
std::optional<HelpFile> OpenHelp(const std::filesystem::path& path);

// The image of a help file with the given topics, each a title and its
// lines (code page 852); titles and lines longer than their capacity are
// cut. At most 46 topics are written.
struct HelpTopicSource {
  std::string Title;
  std::vector<std::string> Lines;
};
std::string BuildHelpFile(const std::vector<HelpTopicSource>& topics);

}  // namespace velk
