#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/format.hpp"
#include "platform/standard_streams.hpp"
#include "ui/application.hpp"
#include "ui/component.hpp"

namespace launchor {

enum class MsgType {
  Information,
  Exclamation,
  Confirmation,
  Selection,
  Retry,
  Ignore,
  Stop,
  Error,
  Terminate,
  Default,
};

// The box of a resolved box type (never Default): its icon, buttons and default button.
BoxStyle MsgBoxStyle(MsgType type, bool showIcons, int boxButton);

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
  MsgType BoxType = MsgType::Information;
  NotifyEvent OnMessage;

  const std::vector<std::string>& Captions() const { return m_captions; }
  void SetCaptions(const std::vector<std::string>& lines) { m_captions = lines; }
  const std::vector<std::string>& Messages() const { return m_messages; }
  void SetMessages(const std::vector<std::string>& lines) { m_messages = lines; }

  BoxAnswer BoxResult() const { return m_boxResult; }

  // Shows message number messageNo (1-based; BoxMessage outside the list) with caption number
  // captionNo (BoxCaption outside the list); gives the button pressed, None when nothing was
  // shown. Error raises EMsgError after its box, Terminate ends the application.
  BoxAnswer Execute(MsgType type, int captionNo, int messageNo, FormatArgs args);
  BoxAnswer Execute(MsgType type, int captionNo, int messageNo,
                    std::initializer_list<FormatArg> args);

  // Shows a text as it is, with no directive in it read: the program's own answer to a script
  // whose output goes nowhere.
  BoxAnswer ShowText(MsgType type, const std::string& text);

  // From now on, a box that only tells (one OK button: information, warnings, errors, the
  // exception handler's stop) is a line "CAPTION: TEXT" on the standard error stream when that
  // goes somewhere, so that a script reads it and no box waits for a person who is not there. A
  // question still asks in a box: only a person can answer it. Set by the runs for scripts.
  void TellOnStandardError(IStandardStreams& streams) { m_errorStream = &streams; }

  // A box of the text as it is, with BoxCaption, placed clear of the given windows (screen
  // coordinates) where there is room, and with no button that Enter presses: it names programs
  // that may be asking their user something, whose clicks and keys must not land on it.
  BoxAnswer ShowClearOf(MsgType type, const std::string& text,
                        const std::vector<PixelRect>& keepClear);

  void HandleAppException(Object* sender, const Exception& error);
  void SwallowException(Object* sender, const Exception& error);

 private:
  // keepClear, when given, makes the box of ShowClearOf.
  BoxAnswer Show(MsgType type, int captionNo, const std::string& text, FormatArgs args,
                 bool literal, const std::vector<PixelRect>* keepClear = nullptr);
  // Writes a telling box's text to the standard error stream; false when that goes nowhere.
  bool WroteOnStandardError(const BoxStyle& style, const std::string& text,
                            const std::string& caption);
  BoxAnswer ShowOverForms(const std::string& text, const std::string& caption,
                          const BoxStyle& style, const std::vector<PixelRect>& keepClear);

  Application& m_application;
  std::vector<std::string> m_captions;
  std::vector<std::string> m_messages;
  BoxAnswer m_boxResult = BoxAnswer::None;
  IStandardStreams* m_errorStream = nullptr;
  ExceptionEvent m_previousOnException;
  ExceptionEvent m_suspendedOnException;
};

}  // namespace launchor
