// Built three times: as is, for the scenery and the ground; with PLAIN defined, for shapes that
// never take a ground texture (characters), since the software rasteriser samples it for every
// pixel of a batch where any might take it; and with NEAR as well, for those wholly nearer than
// the fog, which then goes the same way.
in vec3 vNormal;
flat in vec4 vColour;
#ifndef PLAIN
flat in float vTexture;
in vec2 vGround;
uniform mediump sampler2DArray uGround;
const float kGroundTile = 8.0;  // world units one ground texture spans before it repeats
#endif
uniform vec3 uSun;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 base = vColour.rgb;
#ifndef PLAIN
    // A level face of a textured surface takes its ground texture, mid grey leaving the colour as
    // it is; the sides of the same shape stay plain.
    if (vTexture > 0.5) {
        vec3 texel = texture(uGround, vec3(vGround / kGroundTile, vTexture - 1.0)).rgb;
        base *= mix(vec3(1.0), 2.0 * texel, smoothstep(0.7, 0.95, n.y));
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
