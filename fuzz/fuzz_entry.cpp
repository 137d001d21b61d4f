// Entry lines: the parse and the whole launch decision through the recording fakes. Whatever the
// line holds: no crash, no undefined behaviour, at most one of the two pauses, parameters of at
// most 255 characters, and a substitution line never launches. The expansion of variables gives
// back any text whose variables stand for themselves, and a path made whole stays so.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.hpp"
#include "fakes/controller_fixture.hpp"
#include "launch/entry_syntax.hpp"
#include "launch/target_paths.hpp"
#include "platform/exceptions.hpp"
#include "platform/unicode.hpp"

using namespace launchor;
using launchor::fuzz::Check;

namespace {

// Every name stands for itself in its signs: the expansion must rebuild the text byte for byte.
class EchoEnvironment final : public IEnvironment {
 public:
  std::optional<std::string> Variable(const std::string& name) override { return '%' + name + '%'; }
  void SetVariable(const std::string&, const std::string&) override {}
};

void CheckExpansion(const std::string& text) {
  EchoEnvironment echo;
  Check(ExpandVariables(text, echo) == text);
  fakes::FakeEnvironment none;
  Check(ExpandVariables(text, none) == text);
  fakes::FakeEnvironment empty{{"A", ""}, {"B", ""}};
  Check(ExpandVariables(text, empty).size() <= text.size());
  for (const bool bareNames : {false, true}) {
    const std::string whole = PathFromFolder(text, "E:\\Launchor", bareNames);
    Check(whole == text || whole.starts_with("E:") || whole.starts_with("\"E:"));
    Check(PathFromFolder(whole, "E:\\Launchor", bareNames) == whole);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks how the shell answers; the rest is the line.
  const std::uint8_t answers = data[0];
  const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckExpansion(line);
  LaunchRequest request = ParseEntry(line);
  Check(CharacterCount(request.Parameters) <= kMaxParameters);
  bool converted = true;
  try {
    ApplyDelay(request);
    ApplyPlace(request);
  } catch (const EConvertError&) {
    converted = false;
  }
  if (request.Place) Check(request.Place->Width() > 0 && request.Place->Height() > 0);
  Check(request.DelayBefore == 0 || request.DelayAfter == 0);
  Check(request.DelayBefore >= 0 && request.DelayAfter >= 0);

  fakes::ControllerFixture f;
  // Variables that hold modifiers, signs and relative paths: none of them changes what the line
  // asks for beyond its target, parameters and folder.
  if ((answers & 4) != 0) {
    f.environment.SetVariable("A", " [WAIT] [P] x +T [SUBST Q: y] ");
    f.environment.SetVariable("B", "%A%..\\%");
  }
  f.shell.executeResult = (answers & 1) != 0 ? 42 : 2;
  f.shell.executeExStarted = (answers & 2) != 0;
  f.pump.EndProcessAt(0x700, 5000);
  LaunchRequest resolved = request;
  f.program.Paths().Resolve(resolved);
  bool raised = false;
  try {
    f.program.ExecuteEntry(line);
  } catch (const EConvertError&) {
    raised = true;
  }
  int starts = 0;
  for (const std::string& call : f.log) {
    if (call.starts_with("OpenTarget ") || call.starts_with("StartTarget ") ||
        call.starts_with("StartTargetAs ")) {
      ++starts;
    }
  }
  Check(starts <= 1);
  Check(f.program.ExitAfterRun() == request.ExitAfterRun);
  if (request.IsSubstitution) {
    Check(starts == 0 && !raised && f.windows.boxes.empty());
  } else {
    Check(raised == !converted);
    // A target longer than the shell's buffers (2083 UTF-16 units, each from at least one byte)
    // is told as a failed start without asking the shell.
    const bool refused =
        !raised && starts == 0 && resolved.Target.size() > 2081 && f.windows.boxes.size() == 1;
    Check(starts == (raised ? 0 : 1) || refused);
  }
  return 0;
}
