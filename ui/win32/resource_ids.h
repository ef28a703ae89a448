// Numbers of the resources the Windows wizard carries; read by the resource script and by the code.
#pragma once

#define HAKOBINGER_STEP4_PICTURE 101
#define HAKOBINGER_STEP5_PICTURE 102
