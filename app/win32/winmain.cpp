#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/win32/win32_program.hpp"

// The program entry. Until start-up reads its whole command line, a list file given as the first
// argument is run line by line: an error raised by one line is dropped and the next line runs.
namespace {

using namespace launchor;

std::string ReadWholeFile(const char* path, bool& opened) {
  std::ifstream file(path, std::ios::binary);
  opened = static_cast<bool>(file);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void RunListFile(TForm1& form, const std::string& text) {
  // Lines end at CR, LF or CR LF; a NUL ends the text.
  const std::string content = text.substr(0, text.find('\0'));
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string::npos) end = content.size();
    const std::string line = content.substr(start, end - start);
    try {
      form.ExecuteEntry(line);
    } catch (const std::exception&) {
      // A bad line is dropped; the next line runs.
    }
    start =
        end +
        ((end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n') ? 2 : 1);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  win32::Program program;

  if (__argc >= 2) {
    bool opened = false;
    const std::string text = ReadWholeFile(__argv[1], opened);
    if (opened) RunListFile(program.form, text);
  }
  return 0;
}
