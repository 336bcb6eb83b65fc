// Drawing for the demo: two frame buffers and one flat square.
#include "main.h"
#include "gfx.h"

static FrameBuffer buffers[2];
static int current = 0;

extern "C" void initGraphics(void)
{
    for (int i = 0; i < 2; ++i) {
        buffers[i].left = 0;
        buffers[i].top = i * SCREEN_H;
        buffers[i].colour = rgb(0, 0, 64);
    }
}

extern "C" void drawSprite(const Sprite* sprite)
{
    fillRect(&buffers[current], sprite->x, sprite->y, sprite->size, rgb(255, 200, 0));
}

extern "C" void swapBuffers(void)
{
    current = 1 - current;
    clearBuffer(&buffers[current]);
}
