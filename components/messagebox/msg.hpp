#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/format.hpp"
#include "ui/application.hpp"
#include "ui/component.hpp"

namespace launchor {

enum class MsgType {
  mbInformation,
  mbExclamation,
  mbConfirmation,
  mbSelection,
  mbRetry,
  mbIgnore,
  mbStop,
  mbError,
  mbTerminate,
  mbDefault,
};

// Button identifiers as the platform's message box returns them.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Box flags: icon, buttons and default button of a resolved box type (never mbDefault).
unsigned MsgBoxFlags(MsgType type, bool showIcons, int boxButton);

// The message box component: numbered texts and captions, modal boxes that keep the
// application's forms out of the way while open, and the application's exception handler.
class MessageBoxes : public Component {
 public:
  MessageBoxes(Component* owner, Application& application);
  ~MessageBoxes() override;

  bool ShowIcons = true;
  int BoxButton = 1;
  std::string BoxCaption;
  std::string BoxMessage;
  MsgType BoxType = MsgType::mbInformation;
  NotifyEvent OnMessage;

  const std::vector<std::string>& Captions() const { return m_captions; }
  void SetCaptions(const std::vector<std::string>& lines) { m_captions = lines; }
  const std::vector<std::string>& Messages() const { return m_messages; }
  void SetMessages(const std::vector<std::string>& lines) { m_messages = lines; }

  int BoxResult() const { return m_boxResult; }

  // Shows message number messageNo (1-based; BoxMessage outside the list) with caption number
  // captionNo (BoxCaption outside the list); gives the button pressed, 0 when nothing was shown.
  // mbError raises EMsgError after its box, mbTerminate ends the application.
  int Execute(MsgType type, int captionNo, int messageNo, FormatArgs args);
  int Execute(MsgType type, int captionNo, int messageNo, std::initializer_list<FormatArg> args);

  void HandleAppException(Object* sender, const std::exception& error);
  void SwallowException(Object* sender, const std::exception& error);

 private:
  int Show(MsgType type, int captionNo, const std::string& text, FormatArgs args, bool literal);
  int ShowOverForms(const std::string& text, const std::string& caption, unsigned flags);

  Application& m_application;
  std::vector<std::string> m_captions;
  std::vector<std::string> m_messages;
  int m_boxResult = 0;
  ExceptionEvent m_previousOnException;
  ExceptionEvent m_suspendedOnException;
};

}  // namespace launchor
