#pragma once

class CpixhoundDlg;

// Thread bodies of the two kinds of run, started by the dialog on a worker of
// its own. Each returns 1, the worker's exit code.
int ScanWorker(CpixhoundDlg* dialog);
int ClickWorker(CpixhoundDlg* dialog);
