#include "shell/shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    StartShell();
    RunMessageLoop();
    EndShell();
    return 0; // whatever the quit message carried
}
