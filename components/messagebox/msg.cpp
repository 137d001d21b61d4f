#include "components/messagebox/msg.hpp"

#include "platform/exceptions.hpp"
#include "ui/controls.hpp"

namespace launchor {

namespace {

constexpr BoxStyle kTypeStyles[] = {
    {BoxButtons::Ok, BoxIcon::Information},             // Information
    {BoxButtons::Ok, BoxIcon::Exclamation},             // Exclamation
    {BoxButtons::YesNo, BoxIcon::Question},             // Confirmation
    {BoxButtons::YesNoCancel, BoxIcon::Question},       // Selection
    {BoxButtons::RetryCancel, BoxIcon::Question},       // Retry
    {BoxButtons::AbortRetryIgnore, BoxIcon::Question},  // Ignore
    {BoxButtons::Ok, BoxIcon::Stop},                    // Stop
    {BoxButtons::Ok, BoxIcon::Stop},                    // Error
    {BoxButtons::Ok, BoxIcon::Exclamation},             // Terminate
};

const std::string* NumberedLine(const std::vector<std::string>& lines, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > lines.size()) return nullptr;
  return &lines[static_cast<std::size_t>(number) - 1];
}

MsgType ResolveDefault(MsgType type, const std::string& text) {
  if (type != MsgType::Default) return type;
  if (text.find('?') != std::string::npos) return MsgType::Confirmation;
  if (text.find('!') != std::string::npos) return MsgType::Exclamation;
  return MsgType::Information;
}

}  // namespace

BoxStyle MsgBoxStyle(MsgType type, bool showIcons, int boxButton) {
  // A type still to be chosen by its text is an information, as a text without ? or ! makes
  // it; a default button out of 1 to 3 is the first, as Execute corrects it.
  if (type == MsgType::Default) type = MsgType::Information;
  if (boxButton < 1 || boxButton > 3) boxButton = 1;
  BoxStyle style = kTypeStyles[static_cast<int>(type)];
  if (!showIcons) style.icon = BoxIcon::None;
  style.defaultButton = boxButton;
  return style;
}

MessageBoxes::MessageBoxes(Component* owner, Application& application)
    : Component(owner), m_application(application) {
  m_previousOnException = m_application.OnException;
  m_application.OnException = [this](Object* sender, const Exception& error) {
    HandleAppException(sender, error);
  };
}

MessageBoxes::~MessageBoxes() { m_application.OnException = m_previousOnException; }

BoxAnswer MessageBoxes::Execute(MsgType type, int captionNo, int messageNo, FormatArgs args) {
  const std::string* line = NumberedLine(m_messages, messageNo);
  return Show(type, captionNo, line != nullptr ? *line : BoxMessage, args, false);
}

BoxAnswer MessageBoxes::Execute(MsgType type, int captionNo, int messageNo,
                                std::initializer_list<FormatArg> args) {
  return Execute(type, captionNo, messageNo, FormatArgs(args.begin(), args.size()));
}

BoxAnswer MessageBoxes::ShowClearOf(MsgType type, const std::string& text,
                                    const std::vector<PixelRect>& keepClear) {
  const FormatArg placeholder[] = {nullptr};
  return Show(type, 0, text, placeholder, true, &keepClear);
}

BoxAnswer MessageBoxes::Show(MsgType type, int captionNo, const std::string& text, FormatArgs args,
                             bool literal, const std::vector<PixelRect>* keepClear) {
  if (text.empty()) return BoxAnswer::None;
  if (BoxButton < 1 || BoxButton > 3) BoxButton = 1;
  // Formatting fails before any form, cursor or window has been touched.
  const std::string shown = literal ? text : Format(text, args);
  const std::string* captionLine = NumberedLine(m_captions, captionNo);
  const std::string caption = captionLine != nullptr ? *captionLine : BoxCaption;
  type = ResolveDefault(type, shown);
  BoxStyle style = MsgBoxStyle(type, ShowIcons, BoxButton);
  const std::vector<PixelRect> anywhere;
  if (keepClear != nullptr) style.defaultButton = 0;

  BoxAnswer result = BoxAnswer::Ok;
  if (!WroteOnStandardError(style, shown, caption)) {
    m_application.Screen().SetCursor(Cursor::Default);
    result = ShowOverForms(shown, caption, style, keepClear != nullptr ? *keepClear : anywhere);
  }

  m_boxResult = result;
  if (OnMessage) OnMessage(this);
  if (type == MsgType::Terminate) m_application.Terminate();
  if (type == MsgType::Error) {
    m_suspendedOnException = m_application.OnException;
    m_application.OnException = [this](Object* sender, const Exception& error) {
      SwallowException(sender, error);
    };
    throw EMsgError("");
  }
  return result;
}

BoxAnswer MessageBoxes::ShowText(MsgType type, const std::string& text) {
  const FormatArg placeholder[] = {nullptr};
  return Show(type, 0, text, placeholder, true);
}

bool MessageBoxes::WroteOnStandardError(const BoxStyle& style, const std::string& text,
                                        const std::string& caption) {
  if (m_errorStream == nullptr || style.buttons != BoxButtons::Ok ||
      m_errorStream->Target(StandardStream::Error) == StreamTarget::None) {
    return false;
  }
  // One line a line of the box's text, each ending as Windows text files end theirs.
  std::string line = caption.empty() ? std::string() : caption + ": ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r') {
      line += "\r\n";
    } else {
      line += text[i];
    }
  }
  line += "\r\n";
  // A stream that takes nothing, as a closed pipe, leaves the box as the one place to tell it.
  return m_errorStream->Write(StandardStream::Error, line);
}

BoxAnswer MessageBoxes::ShowOverForms(const std::string& text, const std::string& caption,
                                      const BoxStyle& style,
                                      const std::vector<PixelRect>& keepClear) {
  IWindowSystem& windows = m_application.Windows();
  std::vector<Form*> disabled;
  std::vector<Form*> lowered;
  const NativeHandle activeControl = m_application.Screen().ActiveControl();

  // Whatever happens while the box is prepared or open, the forms get their state back.
  const auto restore = [&] {
    for (Form* form : lowered) windows.SetZOrder(form->Handle(), ZOrder::TopMost);
    for (Form* form : disabled) windows.EnableWindow(form->Handle(), true);
    if (activeControl != 0) windows.SetFocus(activeControl);
  };
  BoxAnswer result = BoxAnswer::None;
  try {
    for (std::size_t i = 0; i < m_application.ComponentCount(); ++i) {
      Control* control = m_application.Components(i)->AsControl();
      if (control == nullptr || control->Kind() != ControlKind::Form) continue;
      auto* form = static_cast<Form*>(control);
      // A form whose window was never made (a list-file or group run) has nothing to keep away.
      if (form->Handle() == 0) continue;
      if (windows.IsWindowEnabled(form->Handle())) {
        windows.EnableWindow(form->Handle(), false);
        disabled.push_back(form);
      }
      if (windows.IsWindowVisible(form->Handle()) && form->FormStyle == TFormStyle::fsStayOnTop) {
        windows.SetZOrder(form->Handle(), ZOrder::NoTopMost);
        windows.SetZOrder(form->Handle(), ZOrder::Top);
        lowered.push_back(form);
      }
    }
    result = m_application.ShowMessageBox(text, caption, style, keepClear);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return result;
}

void MessageBoxes::HandleAppException(Object*, const Exception& error) {
  BoxMessage = error.Message();
  // The message is shown as it is: a percent sign in a file name is no directive.
  ShowText(MsgType::Stop, BoxMessage);
}

void MessageBoxes::SwallowException(Object*, const Exception&) {
  m_application.OnException = m_suspendedOnException;
}

}  // namespace launchor
