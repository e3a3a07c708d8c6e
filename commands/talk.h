#pragma once

// The story's closing title and credits; the game goes on afterwards.
void PlayEnding();
