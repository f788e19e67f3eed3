// The skinners made known to the core: GlazeworkStartup installs them before it starts the
// toolkit. Code that has the manager make skinners without starting the toolkit installs them
// itself.
#pragma once

// Installs the skinners' port in the core; any number of calls install the same one.
void GlazeworkInstallSkinners();
