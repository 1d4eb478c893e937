#pragma once

class CpixhoundDlg;

// Thread bodies of the two kinds of run. Each returns 1, the worker's exit code.
int ScanWorker(CpixhoundDlg* dialog);
int ClickWorker(CpixhoundDlg* dialog);
