// Compiles the help text (UTF-8; "== Title" starts a topic, '#' lines are
// comments) into the binary help file in code page 852.
// Usage: help_compile HELP.txt OUT.Hlp
// Fails, naming the line, on a title or line too long for its record, on a
// character without a code page 852 form, and on more topics than the file
// holds.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/cp852.h"
#include "ui/help_file.h"

namespace {

bool Fail(const std::string& source, int line, const std::string& message) {
  std::cerr << source << ":" << line << ": " << message << "\n";
  return false;
}

// Code page 852 of the UTF-8 text; false when a character has none (the
// converter writes '?' for those, which the text itself never holds).
bool Converted(const std::string& utf8, std::string& out) {
  out = velk::ToCp852(utf8);
  std::size_t questionMarks = 0;
  for (char c : utf8) questionMarks += c == '?';
  std::size_t converted = 0;
  for (char c : out) converted += c == '?';
  return converted == questionMarks;
}

bool ReadTopics(const std::string& source, std::vector<velk::HelpTopicSource>& topics) {
  std::ifstream in(source);
  if (!in) return Fail(source, 0, "cannot be read");
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!text.empty() && text[0] == '#') continue;
    const bool title = text.rfind("== ", 0) == 0;
    std::string cp852;
    if (!Converted(title ? text.substr(3) : text, cp852)) return Fail(source, number, "a character has no code page 852 form");
    if (title) {
      if (cp852.size() > velk::kHelpTitleCapacity) return Fail(source, number, "title longer than 21 characters");
      topics.push_back({cp852, {}});
      continue;
    }
    if (topics.empty()) {
      if (text.empty()) continue;
      return Fail(source, number, "text before the first topic");
    }
    if (cp852.size() > velk::kHelpLineCapacity) return Fail(source, number, "line longer than 42 characters");
    topics.back().Lines.push_back(cp852);
  }
  for (auto& topic : topics) {
    while (!topic.Lines.empty() && topic.Lines.back().empty()) topic.Lines.pop_back();
  }
  if (topics.size() > static_cast<std::size_t>(velk::kHelpTopicCapacity)) return Fail(source, 0, "more than 46 topics");
  for (std::size_t t = 0; t < topics.size(); ++t) {
    if (topics[t].Lines.size() > static_cast<std::size_t>(velk::kHelpMaxTopicLines)) {
      return Fail(source, 0, "topic " + std::to_string(t + 1) + " has more than 80 lines");
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: help_compile HELP.txt OUT.Hlp\n";
    return 2;
  }
  std::vector<velk::HelpTopicSource> topics;
  if (!ReadTopics(argv[1], topics)) return 1;
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  const std::string bytes = velk::BuildHelpFile(topics);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
