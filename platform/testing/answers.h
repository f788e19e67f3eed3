// The tests' side of the scripted answers: answers queued for the layer's modals and file
// dialogs, and the logs of what they showed. The answers themselves are the dialogs' own.
#pragma once

#include "dialog/file_dialog_answers.h"
#include "dialog/modal_answers.h"
