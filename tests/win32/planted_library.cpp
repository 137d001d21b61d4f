// A library that is no part of the system, built beside the tests as one planted beside the
// program would lie: found there only when the program's folder is searched.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
