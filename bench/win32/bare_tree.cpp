// The least program that shows a tree file as Launchor's window does: a window with a tree view
// of the file's groups and their entries, the same texts, each with the system's small picture of
// its target (a group a folder's). The benchmark opens and pages through it from the same driver
// thread as it does Launchor's tree, and holds Launchor's answer time against this one's.
// The pictures are looked up before the window shows, each target once; an entry's target is its
// line up to its first modifier.
//   bare_tree.exe TREE_FILE WIDTH HEIGHT [SECONDS]   (the tree view's size in pixels)
// It ends when its window is told to close, or after the seconds given (10 minutes when not
// given).
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr wchar_t kClass[] = L"BareTree";
constexpr UINT_PTR kTimeLimit = 1;

std::wstring Wide(const std::string& text) {
  const int units =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

// The system's small picture of a path, each path asked once.
class Pictures {
 public:
  int Of(const std::wstring& path, DWORD attributes = 0, UINT flags = 0) {
    const auto known = m_known.find(path);
    if (known != m_known.end()) return known->second;
    SHFILEINFOW info{};
    ::SHGetFileInfoW(path.c_str(), attributes, &info, sizeof(info),
                     SHGFI_SYSICONINDEX | SHGFI_SMALLICON | flags);
    return m_known[path] = info.iIcon;
  }

 private:
  std::map<std::wstring, int> m_known;
};

HTREEITEM Insert(HWND tree, HTREEITEM parent, const std::wstring& text, int image) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<wchar_t*>(text.c_str());
  insert.item.iImage = image;
  insert.item.iSelectedImage = image;
  return reinterpret_cast<HTREEITEM>(
      ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Groups at the line's start, their entries after one tab; deeper lines and blank ones are left
// out, as Launchor's tree does not show them among a group's entries either.
void Fill(HWND tree, const std::string& file) {
  Pictures pictures;
  const int folder = pictures.Of(L"C:\\folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_USEFILEATTRIBUTES);
  std::ifstream lines(file, std::ios::binary);
  std::string line;
  HTREEITEM group = nullptr;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] != '\t') {
      group = Insert(tree, TVI_ROOT, Wide(line), folder);
    } else if (group != nullptr && line.size() > 1 && line[1] != '\t') {
      const std::string text = line.substr(1);
      const std::string target = text.substr(0, text.find(" ["));
      Insert(tree, group, Wide(text), pictures.Of(Wide(target)));
    }
  }
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
    case WM_TIMER:
      ::DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc < 4) return 2;
  const int width = std::atoi(__argv[2]);
  const int height = std::atoi(__argv[3]);
  const int seconds = __argc > 4 ? std::atoi(__argv[4]) : 600;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);
  // The shell reads some pictures through COM (a shortcut's target's, a type's handler).
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClass;
  if (::RegisterClassW(&windowClass) == 0) return 1;
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, width, height};
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  HWND window = ::CreateWindowExW(0, kClass, L"Bare tree", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  // The tree view's own size is what Launchor's has: the client edge lies inside it.
  HWND tree = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 0,
      width, height, window, nullptr, instance, nullptr);
  if (tree == nullptr) return 1;
  // The system's font, as Launchor's controls have it.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  HFONT font = nullptr;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    ::SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  SHFILEINFOW info{};
  const auto images = static_cast<LPARAM>(
      ::SHGetFileInfoW(L"", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  ::SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, images);
  Fill(tree, __argv[1]);
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  ::SetTimer(window, kTimeLimit, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  if (font != nullptr) ::DeleteObject(font);
  return 0;
}
