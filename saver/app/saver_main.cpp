#include "saver/app/saver_app.h"

// The one application object of the screen saver.
CSaverApp theApp;
