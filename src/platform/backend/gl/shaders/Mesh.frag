// Built three times: as is, for the scenery and the ground; with PLAIN defined, for shapes that
// never take a pattern (characters), since the software rasteriser works out the pattern's noise
// for every pixel of a batch where any might take it; and with NEAR as well, for those wholly
// nearer than the fog, which then goes the same way.
in vec3 vNormal;
flat in vec4 vColour;
#ifndef PLAIN
flat in float vGrain;
in vec2 vGround;
#endif
uniform vec3 uSun;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
#ifndef PLAIN
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// Smooth value noise, 0 to 1.
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
#endif
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 base = vColour.rgb;
#ifndef PLAIN
    // Ground and tops vary in broad patches and fine grain, so a floor reads as earth and grass.
    // vGrain names the pattern (see GroundPattern): 1 rough, 2 calm, 3 mown stripes, 4 drifts.
    float level = smoothstep(0.7, 0.95, n.y) * min(vGrain, 1.0);
    if (level > 0.0) {  // the noise is most of the shading's cost: sides go without
        float patches = Noise(vGround * 0.18) * 0.6 + Noise(vGround * 0.7) * 0.4;
        float grain = Noise(vGround * 4.0);
        float detail = 0.22 * (patches - 0.5) + 0.07 * (grain - 0.5);
        if (vGrain > 3.5) {
            detail = 0.16 * (patches - 0.5) + 0.02 * (grain - 0.5);
        } else if (vGrain > 2.5) {
            detail = 0.10 * (patches - 0.5) + 0.05 * (grain - 0.5) + 0.06 * (step(0.5, fract(vGround.x * 0.25)) - 0.5);
        } else if (vGrain > 1.5) {
            detail = 0.12 * (patches - 0.5) + 0.04 * (grain - 0.5);
        }
        base *= 1.0 + level * detail;
    }
#endif
    vec3 lit = base * (0.42 + 0.18 * sky + 0.55 * sun);
#ifdef NEAR  // the whole shape is nearer than the fog begins
    fragColour = vec4(lit, vColour.a);
#else
    float distance = 1.0 / gl_FragCoord.w;  // along the view, as the vertex's clip w
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), vColour.a);
#endif
}
