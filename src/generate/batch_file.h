#pragma once

// 0 when the batch file was written; otherwise the user has been told why not.
int writeBatchFile();
