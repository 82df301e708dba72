/*
 * Reads and builds help files, which hold a table of topic entries, a topic count and then text
 * lines in records of fixed size. FromBytes decodes the table and keeps the raw bytes, from which
 * TopicLines later cuts the lines of one topic. BuildHelpFile writes the same layout, with the
 * line count at offset 22 of an entry and the first record at 24, so a change to one side needs
 * the other.
 */
#include "ui/help_file.h"

#include <algorithm>

#include "platform/safe_file.h"

namespace velk {
namespace {

// Past the last line record any topic can name.
constexpr std::size_t kHelpMaxFileSize = kHelpRecordSize * (65536 + kHelpMaxTopicLines);

// Low byte first: 0x2C, 0x01 reads as 300. The casts to unsigned keep bytes from 0x80 up from
// turning negative.
std::uint16_t ReadWord(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// Keeps the low 16 bits, so value must not exceed 65535.
void WriteWord(std::string& bytes, std::size_t at, std::size_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A length byte and the text, cut to the capacity, at `at`.
void WriteText(std::string& bytes, std::size_t at, std::string_view text, std::size_t capacity) {
  const std::size_t length = std::min(text.size(), capacity);
  bytes[at] = static_cast<char>(length);
  std::copy_n(text.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The length-prefixed text at `at` of the given capacity.
template <std::size_t N>
PString<N> ReadText(const std::string& bytes, std::size_t at) {
  // A length byte larger than the field is cut to N, which keeps the text from running into the
  // data after it.
  const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(bytes[at]), N);
  return PString<N>(std::string_view(bytes).substr(at + 1, length));
}

}  // namespace

std::optional<HelpFile> HelpFile::FromBytes(std::string bytes) {
  // The reads of the table and the count byte below rely on this test; they check no bounds
  // themselves.
  if (bytes.size() < kHelpHeaderSize) return std::nullopt;
  HelpFile file;
  for (int t = 0; t < kHelpTopicCapacity; ++t) {
    const std::size_t at = kHelpEntrySize * static_cast<std::size_t>(t);
    HelpTopicEntry& entry = file.Entries[static_cast<std::size_t>(t)];
    entry.Title = ReadText<kHelpTitleCapacity>(bytes, at);
    entry.LineCount = ReadWord(bytes, at + 22);
    entry.FirstRecord = ReadWord(bytes, at + 24);
  }
  file.Count = std::min<int>(static_cast<std::uint8_t>(bytes[kHelpCountOffset]), kHelpTopicCapacity);
  // Moved last, because the reads above still need bytes.
  file.Bytes = std::move(bytes);
  return file;
}

// Topics are numbered from 1, and t is checked against the table's capacity, not against Count.
std::optional<std::vector<PString<kHelpLineCapacity>>> HelpFile::TopicLines(int t) const {
  if (t < 1 || t > kHelpTopicCapacity) return std::nullopt;
  const HelpTopicEntry& entry = Entry(t);
  const int count = std::min<int>(entry.LineCount, kHelpMaxTopicLines);
  std::vector<PString<kHelpLineCapacity>> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::size_t at = kHelpRecordSize * (static_cast<std::size_t>(entry.FirstRecord) + static_cast<std::size_t>(i));
    // One record beyond the end of the bytes rejects the whole topic; no partial list is returned.
    if (at + kHelpRecordSize > Bytes.size()) return std::nullopt;
    lines.push_back(ReadText<kHelpLineCapacity>(Bytes, at));
  }
  return lines;
}

std::optional<HelpFile> OpenHelp(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadRegularFile(path, kHelpMaxFileSize);
  if (!bytes) return std::nullopt;
  return HelpFile::FromBytes(std::move(*bytes));
}

// Works in two passes: the first adds up the records to size the buffer, the second fills it. Both
// must cut topics and lines by the same limits, or the writes would not fit the buffer.
std::string BuildHelpFile(const std::vector<HelpTopicSource>& topics) {
  const std::size_t count = std::min<std::size_t>(topics.size(), kHelpTopicCapacity);
  std::size_t records = kHelpFirstRecord;
  for (std::size_t t = 0; t < count; ++t) {
    records += std::min<std::size_t>(topics[t].Lines.size(), kHelpMaxTopicLines);
  }
  // Filled with zeros, so unused table entries read back as an empty title with no lines.
  std::string bytes(kHelpRecordSize * records, '\0');
  std::size_t next = kHelpFirstRecord;
  for (std::size_t t = 0; t < count; ++t) {
    const HelpTopicSource& topic = topics[t];
    const std::size_t lines = std::min<std::size_t>(topic.Lines.size(), kHelpMaxTopicLines);
    const std::size_t entry = kHelpEntrySize * t;
    WriteText(bytes, entry, topic.Title, kHelpTitleCapacity);
    WriteWord(bytes, entry + 22, lines);
    // Topics lie back to back: if the first has 3 lines, the second starts at kHelpFirstRecord +
    // 3.
    WriteWord(bytes, entry + 24, next);
    for (std::size_t i = 0; i < lines; ++i) {
      WriteText(bytes, kHelpRecordSize * (next + i), topic.Lines[i], kHelpLineCapacity);
    }
    next += lines;
  }
  bytes[kHelpCountOffset] = static_cast<char>(count);
  return bytes;
}

}  // namespace velk
