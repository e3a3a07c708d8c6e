#pragma once

// The closing title and credits; the game goes on afterwards.
void PlayEnding();
