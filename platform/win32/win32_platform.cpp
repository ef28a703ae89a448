// MessageBoxW, the CF_UNICODETEXT clipboard, Module1's ShellExecuteA, CreateProcessW and ExitProcess.
#include "win32_platform.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

#include "message_caption.h"
#include "module1.h"
#include "windows_text.h"

namespace {

// Another program may hold the clipboard for a moment (a clipboard viewer, a remote desktop).
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(20);
  }
  return false;
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsAbsolute(const std::wstring& folder) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  if (folder.size() >= 3 && folder[1] == L':' && separator(folder[2])) return true;
  return folder.size() >= 2 && separator(folder[0]) && separator(folder[1]);
}

std::wstring FolderOf(UINT(WINAPI* query)(LPWSTR, UINT)) {
  wchar_t folder[MAX_PATH];
  const UINT length = query(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::vector<std::wstring> SearchFolders() {
  std::vector<std::wstring> folders;
  for (auto query : {&GetSystemDirectoryW, &GetWindowsDirectoryW}) {
    std::wstring folder = FolderOf(query);
    if (!folder.empty()) folders.push_back(std::move(folder));
  }
  const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (size == 0) return folders;
  std::wstring path(size, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring folder = path.substr(start, end - start);
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"') folder = folder.substr(1, folder.size() - 2);
    // A relative entry ("." or empty among them) would bring the current folder back in.
    if (IsAbsolute(folder)) folders.push_back(std::move(folder));
    start = end + 1;
  }
  return folders;
}

// The task dialog exists only in the version 6 common controls that the manifest asks for; looked up
// when needed, so a program without that manifest still starts and falls back to the plain box.
bool ShowWithDetails(HWND owner, const std::wstring& caption, const std::wstring& text, const std::wstring& details) {
  using TaskDialogIndirectCall = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  HMODULE controls = LoadLibraryW(L"comctl32.dll");  // the version the activation context names
  if (controls == nullptr) return false;
  const auto call =
      reinterpret_cast<TaskDialogIndirectCall>(reinterpret_cast<void*>(GetProcAddress(controls, "TaskDialogIndirect")));
  if (call == nullptr) return false;
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_SIZE_TO_CONTENT;
  config.dwCommonButtons = TDCBF_OK_BUTTON;
  config.pszWindowTitle = caption.c_str();
  config.pszContent = text.c_str();
  config.pszExpandedInformation = details.c_str();
  config.pszExpandedControlText = L"詳細";
  config.pszCollapsedControlText = L"詳細";
  return SUCCEEDED(call(&config, nullptr, nullptr, nullptr));
}

}  // namespace

std::wstring FindProgram(std::wstring_view name) {
  // A bare command name only: a name with a folder or drive in it is no command name.
  if (name.empty() || name.find_first_of(L"\\/:") != std::wstring_view::npos) return {};
  std::wstring file(name);
  const std::size_t dot = file.rfind(L'.');
  if (dot == std::wstring::npos) file += L".exe";
  for (const std::wstring& folder : SearchFolders()) {
    std::wstring candidate = folder;
    if (candidate.back() != L'\\' && candidate.back() != L'/') candidate += L'\\';
    candidate += file;
    if (IsFile(candidate)) return candidate;
  }
  return {};
}

Win32Platform::Win32Platform(OwnerFinder owner) : owner_(std::move(owner)) {}

Win32Platform::~Win32Platform() {
  if (clipboardWindow_ != nullptr) DestroyWindow(clipboardWindow_);
}

void Win32Platform::ShowMessage(std::string_view text, std::string_view details) {
  HWND owner = owner_ ? owner_() : nullptr;
  const std::wstring shown = WideFromUtf8(text);
  const std::wstring caption = WideFromUtf8(kMessageCaption);
  // Owned by the page, the box disables it until it is dismissed.
  if (!details.empty() && ShowWithDetails(owner, caption, shown, WideFromUtf8(details))) return;
  MessageBoxW(owner, shown.c_str(), caption.c_str(), MB_OK | MB_SETFOREGROUND);
}

bool Win32Platform::Ask(std::string_view text) {
  HWND owner = owner_ ? owner_() : nullptr;
  const std::wstring shown = WideFromUtf8(text);
  const std::wstring caption = WideFromUtf8(kMessageCaption);
  return MessageBoxW(owner, shown.c_str(), caption.c_str(), MB_YESNO | MB_DEFBUTTON2 | MB_SETFOREGROUND) == IDYES;
}

HWND Win32Platform::ClipboardWindow() {
  // EmptyClipboard with no owner window makes the next SetClipboardData fail; a message-only window owns it.
  if (clipboardWindow_ == nullptr)
    clipboardWindow_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return clipboardWindow_;
}

void Win32Platform::ClearClipboard() {
  if (!OpenClipboardSoon(ClipboardWindow())) return;
  EmptyClipboard();
  CloseClipboard();
}

void Win32Platform::SetClipboardText(std::string_view text) {
  const std::wstring wide = WideFromUtf8(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return;
  void* locked = GlobalLock(memory);
  if (locked == nullptr) {
    GlobalFree(memory);
    return;
  }
  std::memcpy(locked, wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboardSoon(ClipboardWindow())) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  // The clipboard owns the memory once it has taken it.
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

void Win32Platform::OpenDocument(WindowHandle owner, std::string_view address) {
  ::OpenDocument(owner, address);
}

void Win32Platform::StartProgram(std::string_view name) {
  const std::wstring program = FindProgram(WideFromUtf8(name));
  // A missing program starts nothing, as the system does when the name is not on the search path.
  if (program.empty()) return;
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    // The page does not wait for the program.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

void Win32Platform::EndProgram() {
  // At once: no further page event runs, nothing is asked or saved.
  ExitProcess(0);
}
