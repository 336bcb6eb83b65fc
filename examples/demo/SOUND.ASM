; Sound for the demo: one short bounce on voice 0.

        include sound.inc

        section .text

        xdef    initSound
        xdef    playBounce

initSound:
        li      t0,SPU_BASE
        li      t1,MAIN_VOLUME
        sh      t1,SPU_VOLUME_L(t0)
        jr      ra
        sh      t1,SPU_VOLUME_R(t0)

playBounce:
        li      t0,SPU_BASE
        li      t1,BOUNCE_PITCH
        sh      t1,VOICE0_PITCH(t0)
        li      t1,1
        jr      ra
        sh      t1,SPU_KEY_ON(t0)
