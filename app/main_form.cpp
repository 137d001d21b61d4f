#include "app/main_form.hpp"

#include "launch/entry_syntax.hpp"
#include "launch/subst_drive.hpp"

namespace launchor {

const std::vector<std::string>& MessageCatalogue() {
  static const std::vector<std::string> catalogue = {
      "Remove %s %s ?",
      "No entry has been selected !",
      "An entry couldn't be created !",
      "The list doesn't contain any entries !",
      "%s could not be executed !",
      "Group was exported to %s ! ",
      "No files found !",
      "Created link was stored in %s",
      "%s was not found !",
  };
  return catalogue;
}

TForm1::TForm1(FormServices services, NativeHandle handle)
    : TForm(&services.application, services.application.Windows(), handle),
      Msg1(this, services.application),
      m_application(services.application),
      m_devices(services.devices),
      m_launcher({services.shell, services.clock, services.application.Pump(), services.devices},
                 *this) {
  Msg1.BoxButton = 1;
  Msg1.BoxCaption = "Launchor";
  Msg1.SetMessages(MessageCatalogue());
}

std::int32_t TForm1::ParseDelaySeconds(const std::string& text) {
  return launchor::ParseDelaySeconds(text);
}

bool TForm1::SubstDrive(char letter, const std::string& path) {
  return launchor::SubstDrive(m_devices, letter, path);
}

void TForm1::ReportFailedStart(const std::string& reportName) {
  Msg1.Execute(MsgType::mbExclamation, 0, kMsgCouldNotExecute, {reportName});
}

}  // namespace launchor
