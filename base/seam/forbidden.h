// SPDX-License-Identifier: GPL-3.0-or-later
// The game logic reaches the machine only through the host (base/seam/host.h)
// and the platform (base/seam/platform.h): its files, folders, environment and
// processes. This header is put in front of every source of the game's
// layers by the build (-include) and turns the C library's and POSIX's own
// calls for them into compile errors, so a stray std::ifstream or getenv in
// game code never builds. The host's own implementation and the desktop are
// built without it.
//
// Poisoned names may not appear at all after this point, not even inside a
// standard header, so the headers that name them are read here, before the
// poison. A standard header that still names one fails to compile where the
// game includes it ("attempt to use poisoned ..."). That is meant for
// <fstream>, <iostream>, <filesystem>, <fcntl.h> and <dirent.h>: the game has
// no use for them. Any other that trips over a name is included here too.
//
// A name short enough to be a member or a variable (open) is deleted as a
// free function instead, so `files.open` stays a fine name. C's remove()
// stays callable: it shares its name with the algorithm std::remove. read,
// write and close are left too: they need a descriptor the game cannot get.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdio.h>
#include <stdlib.h>
// The streams' names (std::ifstream and the rest) are declared in it.
#include <iosfwd>
// <memory> and <atomic> read it for their waits.
#include <unistd.h>

extern "C" int open(const char*, int, ...) = delete;

// Files and folders: Host::ReadFile, OpenRead, OpenWrite, WriteFileAtomic,
// ListFolder, MakeFolders, Rename, Remove, Facts.
#pragma GCC poison fopen fopen64 freopen fdopen fclose tmpfile tmpnam rename renameat
#pragma GCC poison open64 openat creat mkstemp mkdtemp truncate
#pragma GCC poison opendir fdopendir readdir readdir_r closedir scandir
#pragma GCC poison mkdir mkdirat rmdir unlink unlinkat chmod chown realpath stat lstat fstatat
#pragma GCC poison ifstream ofstream fstream wifstream wofstream wfstream
#pragma GCC poison basic_ifstream basic_ofstream basic_fstream basic_filebuf filebuf wfilebuf
#pragma GCC poison directory_iterator recursive_directory_iterator create_directory create_directories
#pragma GCC poison current_path temp_directory_path
// The console: Host::Say.
#pragma GCC poison printf vprintf fprintf vfprintf puts fputs perror
#pragma GCC poison cout cerr clog cin wcout wcerr wclog wcin
// The environment: Host::Env, AccountHome.
#pragma GCC poison getenv secure_getenv setenv unsetenv putenv clearenv environ
// The process: Host::ProcessId, UserId, Fatal.
#pragma GCC poison system popen pclose fork vfork posix_spawn posix_spawnp dlopen
#pragma GCC poison execl execle execlp execv execve execvp execvpe fexecve
#pragma GCC poison getpid getuid geteuid exit _Exit quick_exit
