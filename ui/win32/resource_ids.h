// Numbers of the resources the Windows wizard carries; read by the resource script and by the code.
#pragma once

// The first icon is the program's own in Explorer and on the task bar.
#define HAKOBINGER_PROGRAM_ICON 1
#define HAKOBINGER_STEP4_PICTURE 101
#define HAKOBINGER_STEP5_PICTURE 102
