#pragma once
// Waiting for the key that answers a message or a question.

// Waits for any key.
void waitForAnyKey();
// Waits for any key or a click.
void waitForKeyOrClick();

// Waits for Y or N, in either case; every other key is ignored. True for Y.
bool waitForYesOrNo();
