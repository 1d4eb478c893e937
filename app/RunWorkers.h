#pragma once

#include "runs/RunFlag.h"

class CpixhoundDlg;

// Thread bodies of the two kinds of run, started by the dialog on a worker of
// its own for the run of `run` (BeginRun); each goes on until that run ends.
// Each returns 1, the worker's exit code.
int ScanWorker(CpixhoundDlg* dialog, RunGeneration run);
int ClickWorker(CpixhoundDlg* dialog, RunGeneration run);
