// Format and the message box with any text and any arguments: a result or the documented error,
// never a read past the argument list, and an exception's message always shown as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check.hpp"
#include "components/messagebox/msg.hpp"
#include "fakes/fake_platform.hpp"
#include "platform/exceptions.hpp"
#include "platform/format.hpp"

using namespace launchor;
using launchor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte gives the kinds of up to four arguments; the text follows.
  const std::uint8_t kinds = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<FormatArg> args;
  for (int i = 0; i < (kinds >> 6) + 1; ++i) {
    switch ((kinds >> (i * 2)) & 3) {
      case 0:
        args.emplace_back(nullptr);
        break;
      case 1:
        args.emplace_back(std::string("a%s"));
        break;
      case 2:
        args.emplace_back(i * 1000 - 7);
        break;
      default:
        args.emplace_back("zero-terminated");
        break;
    }
  }
  try {
    Format(text, args);
  } catch (const EConvertError&) {
  }

  fakes::CallLog log;
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeWindowSystem windows{log};
  Application application{windows, pump, 0x100};
  MessageBoxes msg(nullptr, application);
  msg.SetMessages({text, "fixed"});
  msg.BoxButton = kinds % 5;
  try {
    msg.Execute(static_cast<MsgType>(kinds % 10), 1, 1 + kinds % 3, args);
  } catch (const EConvertError&) {
  } catch (const EMsgError&) {
  }
  Check(msg.BoxButton >= 0 && msg.BoxButton <= 4);

  // An unhandled exception is shown literally, whatever it holds.
  windows.boxes.clear();
  application.OnException = nullptr;
  MessageBoxes handler(nullptr, application);
  application.Dispatch(nullptr, [&] { throw Exception(text); });
  Check(handler.BoxMessage == text);
  Check(text.empty() ? windows.boxes.empty()
                     : windows.boxes.size() == 1 && windows.boxes[0].text == text);
  return 0;
}
