#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/services.hpp"
#include "platform/win32/win32_nested_loops.hpp"
#include "ui/win32/win32_dpi.hpp"

// Dialogs made in memory, in the system's message font: the input box, the shortcut key dialog,
// the capture dialog.
namespace launchor::win32 {

// A DLGTEMPLATEEX and its items, written field by field as the dialog manager reads them.
class TemplateWriter {
 public:
  void Word(WORD value) { m_words.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(const wchar_t* text) {
    for (; *text != L'\0'; ++text) Word(static_cast<WORD>(*text));
    Word(0);
  }
  void AlignDword() {
    if (m_words.size() % 2 != 0) Word(0);
  }
  void Item(DWORD style, short x, short y, short cx, short cy, DWORD id, WORD classAtom) {
    ItemHead(style, x, y, cx, cy, id);
    Word(0xFFFF);
    Word(classAtom);
    Word(0);  // no title: the texts are set once the dialog exists
    Word(0);  // no creation data
  }
  void Item(DWORD style, short x, short y, short cx, short cy, DWORD id, const wchar_t* className) {
    ItemHead(style, x, y, cx, cy, id);
    Text(className);
    Word(0);
    Word(0);
  }
  std::vector<WORD> Take() { return std::move(m_words); }

 private:
  void ItemHead(DWORD style, short x, short y, short cx, short cy, DWORD id) {
    AlignDword();
    Dword(0);  // help id
    Dword(0);  // extended style
    Dword(style | WS_CHILD | WS_VISIBLE);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Dword(id);
  }

  std::vector<WORD> m_words;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

// The dialogs' common measures, in dialog units of the system's message font.
constexpr short kDialogMargin = 7;
constexpr short kDialogLineHeight = 8;
constexpr short kDialogFieldHeight = 12;
constexpr short kDialogButtonWidth = 50;
constexpr short kDialogButtonHeight = 14;
constexpr short kDialogButtonGap = 4;

// A modal dialog of the message font, centred, with its items still to be written.
inline void WriteDialogHead(TemplateWriter& writer, WORD items, short width, short height) {
  const LOGFONTW font = MessageFont(96);
  writer.Word(1);       // version
  writer.Word(0xFFFF);  // extended template
  writer.Dword(0);      // help id
  writer.Dword(0);      // extended style
  writer.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
  writer.Word(items);
  writer.Word(0);
  writer.Word(0);
  writer.Word(static_cast<WORD>(width));
  writer.Word(static_cast<WORD>(height));
  writer.Word(0);  // no menu
  writer.Word(0);  // the standard dialog class
  writer.Word(0);  // no title yet
  // The message font in points, which the dialog manager turns into pixels at the DPI it
  // creates the dialog for.
  writer.Word(static_cast<WORD>(std::max(1, ::MulDiv(std::abs(font.lfHeight), 72, 96))));
  writer.Word(static_cast<WORD>(font.lfWeight));
  writer.Word(MAKEWORD(font.lfItalic, font.lfCharSet));
  writer.Text(font.lfFaceName);
}

// OK, the default, and Cancel at the right end of a row of buttons whose top is given.
inline void WriteOkCancel(TemplateWriter& writer, short dialogWidth, short top) {
  writer.Item(WS_TABSTOP | BS_DEFPUSHBUTTON,
              dialogWidth - kDialogMargin - 2 * kDialogButtonWidth - kDialogButtonGap, top,
              kDialogButtonWidth, kDialogButtonHeight, IDOK, kButtonAtom);
  writer.Item(WS_TABSTOP | BS_PUSHBUTTON, dialogWidth - kDialogMargin - kDialogButtonWidth, top,
              kDialogButtonWidth, kDialogButtonHeight, IDCANCEL, kButtonAtom);
}

// Runs the dialog of the template modally over the owner: the value its procedure ended it with.
inline INT_PTR RunDialog(const std::vector<WORD>& dialogTemplate, NativeHandle owner,
                         DLGPROC procedure, LPARAM data) {
  CountLoop();
  return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                                   reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
                                   reinterpret_cast<HWND>(owner), procedure, data);
}

}  // namespace launchor::win32
