// The product's version, written here only: the version resources of both
// libraries and both hosts include this file, and the setup program's
// script reads its three numbers with !searchparse.
#pragma once

#define VERSION_MAJOR 1
#define VERSION_MINOR 0
#define VERSION_PATCH 0
