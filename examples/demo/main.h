/*
 * Screen size, the Sprite record and the demo's graphics and sound calls.
 */
#ifndef MAIN_H
#define MAIN_H

#include "types.h"

#define SCREEN_W 320
#define SCREEN_H 240

typedef struct {
    int16 x, y;
    int16 dx, dy;
    int16 size;
} Sprite;

void initGraphics(void);
void drawSprite(const Sprite* sprite);
void swapBuffers(void);
void initSound(void);
void playBounce(void);

#endif
