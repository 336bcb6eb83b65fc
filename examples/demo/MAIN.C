/* demo: a bouncing square on the PSX screen. */
#include "main.h"

static Sprite player;

static void moveSprite(Sprite* sprite)
{
    sprite->x += sprite->dx;
    sprite->y += sprite->dy;
    if (sprite->x < 0 || sprite->x > SCREEN_W - sprite->size) sprite->dx = -sprite->dx;
    if (sprite->y < 0 || sprite->y > SCREEN_H - sprite->size) sprite->dy = -sprite->dy;
}

int main(void)
{
    initGraphics();
    initSound();
    player.x = 40;
    player.y = 30;
    player.dx = 2;
    player.dy = 1;
    player.size = 16;
    for (;;) {
        moveSprite(&player);
        drawSprite(&player);
        if (player.x == 0) playBounce();
        swapBuffers();
    }
    return 0;
}
