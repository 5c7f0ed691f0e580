#include "shell/shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    StartShell();
    RunMessageLoop();
    return 0; // whatever the quit message carried
}
